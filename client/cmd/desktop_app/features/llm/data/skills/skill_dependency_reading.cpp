/*
 * Normalises skill messages from the node agent so that the rest of the app meets known enum
 * values and dependencies that state a requirement. The enum readers share one pattern: take the
 * raw number, test it, then cast it or fall back.
 */
#include "features/llm/data/skills/skill_dependency_reading.h"

#include <algorithm>

namespace tolvane {

void SkillDependencyReading::dropEmptyDependencies(llm::Skill& skill)
{
    auto* dependencies = skill.mutable_dependencies();
    int kept = 0;
    // Kept entries are swapped forward over dropped ones, which gather at the tail. With [A,
    // empty, B], B swaps with the empty entry at index 1, kept ends at 2, and one RemoveLast
    // leaves [A, B].
    for (int i = 0; i < dependencies->size(); ++i) {
        if (dependencies->Get(i).requirement_case() == llm::SkillDependency::REQUIREMENT_NOT_SET)
            continue;
        if (kept != i)
            dependencies->SwapElements(kept, i);
        ++kept;
    }
    while (dependencies->size() > kept)
        dependencies->RemoveLast();
}

llm::SkillRuntimeKind SkillDependencyReading::runtimeKind(const llm::SkillRuntimeDependency& runtime)
{
    const int kind = runtime.kind();
    // The validity test comes before the cast because a proto3 enum field can hold a number that
    // this build has no name for.
    if (kind == llm::SKILL_RUNTIME_KIND_UNSPECIFIED || !llm::SkillRuntimeKind_IsValid(kind))
        return llm::SKILL_RUNTIME_KIND_PYTHON;
    return static_cast<llm::SkillRuntimeKind>(kind);
}

llm::SkillDependencyState SkillDependencyReading::state(const llm::SkillDependencyStatus& status)
{
    const int value = status.state();
    if (value == llm::SKILL_DEPENDENCY_STATE_UNSPECIFIED || !llm::SkillDependencyState_IsValid(value))
        return llm::SKILL_DEPENDENCY_STATE_INCOMPATIBLE;
    return static_cast<llm::SkillDependencyState>(value);
}

llm::SkillDependencyReason SkillDependencyReading::reason(const llm::SkillDependencyStatus& status)
{
    const int value = status.reason();
    if (value == llm::SKILL_DEPENDENCY_REASON_UNSPECIFIED || !llm::SkillDependencyReason_IsValid(value))
        return llm::SKILL_DEPENDENCY_REASON_INVALID_DECLARATION;
    return static_cast<llm::SkillDependencyReason>(value);
}

// Takes a plain number because two different messages, the sync reply and the watch event, pass
// their status through it.
llm::SyncStatus SkillDependencyReading::syncStatus(int value)
{
    if (value == llm::SYNC_STATUS_UNSPECIFIED || !llm::SyncStatus_IsValid(value))
        return llm::SYNC_STATUS_IDLE;
    return static_cast<llm::SyncStatus>(value);
}

std::map<std::string, llm::SkillDependencyInspection> SkillDependencyReading::fileInspections(
    const llm::InspectSkillDependenciesResponse& response)
{
    std::map<std::string, llm::SkillDependencyInspection> filed;
    // Reports are copied, so the map stays valid after the response is gone.
    for (const auto& inspection : response.inspections())
        filed[inspection.skill_id()] = inspection;
    return filed;
}

} // namespace tolvane
