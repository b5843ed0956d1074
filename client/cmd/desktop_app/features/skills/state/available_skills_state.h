#pragma once

// The skills the node agent lists and the dependency report of each. It answers whether a skill
// may be selected and which secrets a run with a selection still needs from the user.
//
//   std::optional<std::vector<SkillSecretInputRequirement>> needed =
//       state.secretInputRequirements(project.selectedSkillIds);   // none: reload, then refuse

#include "features/chat/engine/run_skill_secret_input.h"

#include "brivanta/facade/llm/skills.pb.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

struct AvailableSkillsState {
    bool isLoading = false;
    std::vector<brivanta::facade::llm::Skill> skills;
    std::map<std::string, brivanta::facade::llm::SkillDependencyInspection> inspections;
    // The user-safe message of the last failed load.
    std::optional<QString> error;
    // Raised on every write: the protocol records have no equality of their own.
    quint64 revision = 0;

    bool operator==(const AvailableSkillsState& other) const { return revision == other.revision; }

    bool canSelect(const brivanta::facade::llm::Skill& skill) const;
    // The secrets the selected skills still need; none when a selected skill is unknown, has no
    // report, cannot be selected, or has a required secret that cannot be supplied.
    std::optional<std::vector<SkillSecretInputRequirement>> secretInputRequirements(const QStringList& skillIds) const;
    // The token estimates of the listed skills among the ids; unknown ids count nothing.
    int totalTokens(const QStringList& skillIds) const;
};

} // namespace tolvane
