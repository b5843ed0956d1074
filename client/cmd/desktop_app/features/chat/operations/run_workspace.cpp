/*
 * Converts the node agent's answer into app records in one pass, then answers questions about the
 * result without going back to the message.
 */
#include "features/chat/operations/run_workspace.h"

#include "features/chat/domain/run_approval_mapping.h"
#include "features/chat/domain/run_info_mapping.h"

namespace tolvane {

// A run by itself is not activity: it counts once it has instruction sources or execution timing.
// A lone context window is enough.
bool RunWorkspace::hasActivity() const
{
    const bool runSays = run && (!run->instructionSources.isEmpty() || run->executionTiming);
    return runSays || contextWindow || !toolCalls.empty() || !subAgents.empty() || !artifacts.empty()
        || !approvals.empty();
}

// Returns copies in list order, so editing them leaves the workspace unchanged.
std::vector<RunApproval> RunWorkspace::pendingApprovals() const
{
    std::vector<RunApproval> pending;
    for (const auto& approval : approvals) {
        if (approval.status == RunApprovalStatus::pending)
            pending.push_back(approval);
    }
    return pending;
}

RunWorkspace RunWorkspace::from(const llm::GetRunWorkspaceResponse& answer)
{
    RunWorkspace workspace;
    // An unset protobuf message reads as a default one, so without this check a missing run would
    // become a present but blank record. The context window below is guarded for the same reason.
    if (answer.has_run())
        workspace.run = mapRunInfo(answer.run());
    for (const auto& call : answer.tool_calls())
        workspace.toolCalls.push_back(RunInfoMapping::toolCall(call));
    for (const auto& subAgent : answer.sub_agents())
        workspace.subAgents.push_back(RunInfoMapping::subAgent(subAgent));
    for (const auto& artifact : answer.artifacts())
        workspace.artifacts.push_back(RunInfoMapping::artifact(artifact));
    for (const auto& approval : answer.approvals())
        workspace.approvals.push_back(mapRunApproval(approval));
    if (answer.has_context_window())
        workspace.contextWindow = mapRunContextWindow(answer.context_window());
    return workspace;
}

} // namespace tolvane
