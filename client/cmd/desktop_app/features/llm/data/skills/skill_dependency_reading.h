#pragma once

// How the app reads skills, dependency reports and repository synchronisation: dependencies
// without a requirement are dropped, values it does not know fall back to fixed readings, and
// reports are filed by skill.

#include "brivanta/facade/llm/skills.pb.h"

#include <map>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class SkillDependencyReading {
public:
    // Drops, in place, every dependency that names no requirement; the others keep their order.
    static void dropEmptyDependencies(llm::Skill& skill);
    // UNSPECIFIED and unknown kinds read as PYTHON.
    static llm::SkillRuntimeKind runtimeKind(const llm::SkillRuntimeDependency& runtime);
    // UNSPECIFIED and unknown states read as INCOMPATIBLE.
    static llm::SkillDependencyState state(const llm::SkillDependencyStatus& status);
    // UNSPECIFIED and unknown reasons read as INVALID_DECLARATION.
    static llm::SkillDependencyReason reason(const llm::SkillDependencyStatus& status);
    // UNSPECIFIED and unknown values read as IDLE.
    static llm::SyncStatus syncStatus(int value);

    // The reports by skill id; a later report of a skill replaces an earlier one.
    static std::map<std::string, llm::SkillDependencyInspection> fileInspections(
        const llm::InspectSkillDependenciesResponse& response);
};

} // namespace tolvane
