/*
 * Answers questions about a selection from the skills and reports held in the state, without
 * making calls or changing either. canSelect() decides for one skill, and
 * secretInputRequirements() builds on it to collect what the user must type for a whole selection.
 * Both use the same test for a secret that can be supplied, so a skill let through for its secrets
 * also yields their requirements.
 */
#include "features/skills/state/available_skills_state.h"

#include "features/llm/data/skills/skill_dependency_reading.h"

#include <unordered_map>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr std::size_t kConsumerDigestBytes = 32;

// The dependency message can be present while its requirement is unset. Such an entry names
// nothing to satisfy, so callers skip it.
bool hasDependency(const llm::SkillDependencyStatus& status)
{
    return status.has_dependency() && status.dependency().requirement_case() != llm::SkillDependency::REQUIREMENT_NOT_SET;
}

// A secret the user can type now: asked for, for a secret, with the exact consumer's digest.
bool isSuppliableSecret(const llm::SkillDependencyStatus& status)
{
    // An absent dependency reads as protobuf's default instance, whose has_secret() is false, so
    // this is sound without calling hasDependency() first. Only the digest's length is checked,
    // not its content.
    return status.dependency().has_secret()
        && SkillDependencyReading::state(status) == llm::SKILL_DEPENDENCY_STATE_USER_INPUT_REQUIRED
        && SkillDependencyReading::reason(status) == llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED
        && status.resolved_consumer_sha256().size() == kConsumerDigestBytes;
}

} // namespace

bool AvailableSkillsState::canSelect(const llm::Skill& skill) const
{
    if (skill.dependencies().empty()) {
        return true;
    }
    const auto inspection = inspections.find(skill.skill_id());
    if (inspection == inspections.end()) {
        return false;
    }
    if (inspection->second.ready_for_selection()) {
        return true;
    }
    // Not ready: selectable only when every required dependency is a secret the user can type.
    int remaining = 0;
    // One required secret that can be typed plus an optional missing tool leaves remaining at 1,
    // so the skill is selectable. If the tool is required as well, the loop returns false on it.
    for (const llm::SkillDependencyStatus& status : inspection->second.statuses()) {
        if (!hasDependency(status) || status.dependency().optional()) {
            continue;
        }
        if (!isSuppliableSecret(status)) {
            return false;
        }
        ++remaining;
    }
    // Zero means the report is not ready although no required dependency explains why, so the
    // skill is refused.
    return remaining > 0;
}

std::optional<std::vector<SkillSecretInputRequirement>> AvailableSkillsState::secretInputRequirements(
    const QStringList& skillIds) const
{
    // The pointers lead into `skills`, which does not change during this call. If an id is listed
    // twice, the last skill wins.
    std::unordered_map<std::string, const llm::Skill*> byId;
    for (const llm::Skill& skill : skills) {
        byId[skill.skill_id()] = &skill;
    }
    std::vector<SkillSecretInputRequirement> requirements;
    for (const QString& id : skillIds) {
        const auto found = byId.find(id.toStdString());
        if (found == byId.end()) {
            return std::nullopt;
        }
        const llm::Skill& skill = *found->second;
        // A skill that needs nothing adds nothing. An empty vector therefore means there is
        // nothing to ask, unlike none, which means the selection cannot run as it is.
        if (skill.dependencies().empty()) {
            continue;
        }
        const auto inspection = inspections.find(skill.skill_id());
        if (inspection == inspections.end() || !canSelect(skill)) {
            return std::nullopt;
        }
        for (const llm::SkillDependencyStatus& status : inspection->second.statuses()) {
            if (!hasDependency(status) || !status.dependency().has_secret()) {
                continue;
            }
            if (!isSuppliableSecret(status)) {
                // An optional secret that cannot be typed now is left out, while a required one
                // voids the answer for the whole selection.
                if (status.dependency().optional()) {
                    continue;
                }
                return std::nullopt;
            }
            const llm::SkillSecretDependency& secret = status.dependency().secret();
            requirements.push_back(SkillSecretInputRequirement{
                .skillId = skill.skill_id(),
                .skillTitle = skill.title(),
                .dependencyId = status.dependency().dependency_id(),
                .key = secret.key(),
                .environmentName = secret.environment_name(),
                .scriptRelativePath = secret.script_relative_path(),
                .consumerSha256 = status.resolved_consumer_sha256(),
                .optional = status.dependency().optional(),
            });
        }
    }
    return requirements;
}

int AvailableSkillsState::totalTokens(const QStringList& skillIds) const
{
    int total = 0;
    // Walks the listed skills rather than the ids, so a repeated id counts once: the ids a, a with
    // an estimate of 120 give 120.
    for (const llm::Skill& skill : skills) {
        if (skillIds.contains(QString::fromStdString(skill.skill_id())))
            total += skill.token_estimate();
    }
    return total;
}

} // namespace tolvane
