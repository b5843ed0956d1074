#pragma once

// The fields of a project change; only those given are sent. A given but empty tool or skill
// selection clears that selection.

#include "brivanta/facade/llm/projects.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProjectUpdate {
    std::optional<std::string> title;
    std::optional<std::string> providerId;
    std::optional<std::string> systemPrompt;
    std::optional<llm::ProjectSettings> settings;
    std::optional<llm::AgentMode> agentMode;
    std::optional<llm::AgentConfig> agentConfig;
    std::optional<llm::ApprovalReviewerConfig> approvalReviewer;
    std::optional<std::vector<std::string>> selectedToolIds;
    std::optional<std::vector<std::string>> selectedSkillIds;
};

} // namespace tolvane
