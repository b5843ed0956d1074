/*
 * Collects the typed answers to a plan's required secrets, keyed by their position in the plan.
 * setValue fills the slots, canSubmit gates the install, and takeInputs turns the slots into
 * answers and empties them.
 */
#include "features/llm/data/market/mcp_install_secret_form.h"

#include "features/llm/data/mcp/mcp_secret_wipe.h"
#include "features/llm/data/skills/skill_secrets.h"

namespace tolvane {

McpInstallSecretForm::McpInstallSecretForm(std::vector<llm::MCPMarketRequiredSecret> requiredSecrets)
    : required_(std::move(requiredSecrets))
{
}

McpInstallSecretForm McpInstallSecretForm::forPlan(const llm::MCPServerInstallPlan& plan)
{
    return McpInstallSecretForm(std::vector<llm::MCPMarketRequiredSecret>(
        plan.required_secrets().begin(), plan.required_secrets().end()));
}

McpInstallSecretForm::~McpInstallSecretForm()
{
    wipeValues();
}

QString McpInstallSecretForm::label(const llm::MCPMarketRequiredSecret& secret)
{
    return QString::fromStdString(secret.label().empty() ? secret.key() : secret.label());
}

void McpInstallSecretForm::setValue(std::size_t index, std::string value)
{
    // Checked before the map is touched, since operator[] would create a slot that no secret owns.
    if (index >= required_.size()) {
        wipeSecret(value);
        return;
    }
    auto& slot = values_[index];
    // Wiped before the assignment, which could otherwise release the old text unwiped; a new slot
    // is simply empty.
    wipeSecret(slot);
    slot = std::move(value);
}

bool McpInstallSecretForm::canSubmit() const
{
    if (!confirmed_)
        return false;
    for (std::size_t i = 0; i < required_.size(); ++i) {
        if (!required_[i].required())
            continue;
        // A secret never typed has no slot and counts as blank. With secret 0 required and 1
        // optional, a value at 0 alone is enough.
        const auto found = values_.find(i);
        if (found == values_.end() || isBlankSecret(found->second))
            return false;
    }
    return true;
}

std::vector<llm::MCPInstallSecretInput> McpInstallSecretForm::takeInputs()
{
    std::vector<llm::MCPInstallSecretInput> inputs;
    inputs.reserve(required_.size());
    // Untyped secrets get an answer too, because the request checks compare answers and plan by
    // position.
    for (std::size_t i = 0; i < required_.size(); ++i) {
        llm::MCPInstallSecretInput input;
        input.set_key(required_[i].key());
        const auto found = values_.find(i);
        if (found != values_.end())
            input.set_value(found->second);
        inputs.push_back(std::move(input));
    }
    // The inputs hold their own copies, so the slots can go; from here the caller is responsible
    // for the values.
    wipeValues();
    return inputs;
}

void McpInstallSecretForm::wipeValues()
{
    for (auto& [index, value] : values_)
        wipeSecret(value);
    values_.clear();
}

} // namespace tolvane
