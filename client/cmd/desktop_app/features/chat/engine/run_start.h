#pragma once

// What the sending side asks for when it starts a run for a user message.

#include "features/llm/data/runs/run_reasoning_effort.h"
#include "features/chat/engine/run_input_binding.h"

#include "features/llm/data/runs/run_start_requests.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

enum class RunCollaborationMode { execute, plan, review };

struct RunStart {
    std::string threadId;
    std::string message;
    // A fresh UUID made by the caller; it identifies the start when its reply is lost.
    std::string requestId;
    std::vector<llm::Attachment> attachments;
    RunCollaborationMode collaborationMode = RunCollaborationMode::execute;
    // The active goal the message belongs to, if any.
    std::optional<GoalSelection> goal;
    RunInputBinding inputBinding;
    std::optional<std::string> providerIdOverride;
    RunReasoningEffort reasoningEffort = RunReasoningEffort::automatic;
    std::vector<std::string> selectedSkillIds;
    std::vector<std::string> selectedToolIds;
    bool webSearchEnabled = false;
};

} // namespace tolvane
