#pragma once

// The workspace of one run as the run workspace panel reads it: the run, its tool calls,
// sub-agents, artifacts, approvals and context window, in the node agent's order, as the app's
// run records.

#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/run_approval.h"
#include "features/chat/domain/run_context_window.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/domain/run_sub_agent.h"
#include "features/chat/domain/run_tool_call.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunWorkspace {
    std::optional<RunInfo> run;
    std::vector<RunToolCall> toolCalls;
    std::vector<RunSubAgent> subAgents;
    std::vector<ArtifactInfo> artifacts;
    std::vector<RunApproval> approvals;
    std::optional<RunContextWindow> contextWindow;

    // Whether the panel has anything to show; the empty workspace (no run selected) has not.
    bool hasActivity() const;
    std::vector<RunApproval> pendingApprovals() const;

    static RunWorkspace from(const llm::GetRunWorkspaceResponse& answer);
};

} // namespace tolvane
