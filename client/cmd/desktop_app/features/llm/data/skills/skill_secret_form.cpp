/*
 * Collects the secret values a user enters for a list of requirements and turns them into run
 * inputs. Values are keyed by their requirement's index, so the list stays fixed after
 * construction. Taking the inputs empties the form.
 */
#include "features/llm/data/skills/skill_secret_form.h"

#include "features/llm/data/skills/skill_secrets.h"

#include <QByteArray>

namespace tolvane {

SkillSecretForm::SkillSecretForm(std::vector<llm::RunSkillSecretRequirement> requirements)
    : requirements_(std::move(requirements))
{
}

SkillSecretForm::~SkillSecretForm()
{
    // Covers a form that is dropped with values still in it.
    for (auto& [index, value] : values_)
        wipeSecret(value);
}

QString SkillSecretForm::digestLabel(const llm::RunSkillSecretRequirement& requirement)
{
    const auto& digest = requirement.consumer_sha256();
    // The length is passed explicitly because a digest may contain zero bytes; bytes 0x0a 0xff
    // would show as "0aff".
    const QByteArray bytes(digest.data(), static_cast<qsizetype>(digest.size()));
    return QStringLiteral("SHA-256: ") + QString::fromLatin1(bytes.toHex());
}

void SkillSecretForm::setValue(std::size_t index, std::string value)
{
    if (index >= requirements_.size())
        return;
    auto& slot = values_[index];
    // The old value is wiped first, since the move may release its buffer with the text still
    // there.
    wipeSecret(slot);
    slot = std::move(value);
}

bool SkillSecretForm::canSubmit() const
{
    for (std::size_t i = 0; i < requirements_.size(); ++i) {
        if (requirements_[i].optional())
            continue;
        const auto found = values_.find(i);
        // A cleared field leaves an empty string in the map, which counts as no value.
        if (found == values_.end() || found->second.empty())
            return false;
    }
    return true;
}

std::vector<llm::RunSkillSecretInput> SkillSecretForm::takeInputs()
{
    std::vector<llm::RunSkillSecretInput> inputs;
    for (std::size_t i = 0; i < requirements_.size(); ++i) {
        const auto found = values_.find(i);
        if (found == values_.end() || found->second.empty())
            continue;
        const auto& requirement = requirements_[i];
        llm::RunSkillSecretInput input;
        input.set_skill_id(requirement.skill_id());
        input.set_dependency_id(requirement.dependency_id());
        input.set_consumer_sha256(requirement.consumer_sha256());
        // This copies the value, so the form's own string still has to be wiped below.
        input.set_value(found->second);
        inputs.push_back(std::move(input));
    }
    for (auto& [index, value] : values_)
        wipeSecret(value);
    values_.clear();
    return inputs;
}

} // namespace tolvane
