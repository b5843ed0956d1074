/*
 * Turns stream events into bumps of a generation counter. An event is first sorted by whether it
 * matters to the workspace, then by whether it may be held back by the minimum interval.
 */
#include "features/chat/state/run_workspace_refresh.h"

#include "core/async/clock.h"
#include "core/state/provider_container.h"

namespace tolvane {

const NotifierProvider<RunWorkspaceGeneration> runWorkspaceGenerationProvider{
    "runWorkspaceGenerationProvider", [](Ref&) { return std::make_unique<RunWorkspaceGeneration>(); }};

void refreshRunWorkspace(RunWorkspaceGeneration& generation)
{
    generation.setState(generation.state() + 1);
}

void refreshRunWorkspace(ProviderContainer& scope)
{
    refreshRunWorkspace(scope.read(runWorkspaceGenerationProvider));
}

bool requiresImmediateRunWorkspaceRefresh(const StreamEvent& event)
{
    if (event.snapshotProjection == SnapshotProjection::commit)
        return true;
    switch (event.phase) {
    case StreamPhase::awaitingApproval:
    case StreamPhase::awaitingUserInput:
    case StreamPhase::completed:
    case StreamPhase::cancelled:
    case StreamPhase::error: return true;
    default: return false;
    }
}

bool changesRunWorkspace(const StreamEvent& event)
{
    // Includes the immediate cases, so takeRefresh() can use this as its first gate without losing
    // a commit or a terminal phase.
    return requiresImmediateRunWorkspaceRefresh(event) || event.phase == StreamPhase::contextWindowUpdated
        || !event.artifacts.isEmpty() || event.userQuestion || event.toolCallInfo || event.toolCallDelta
        || event.subAgentInfo || event.fileChangeset || event.agentStep;
}

bool RunWorkspaceRefreshPolicy::takeRefresh(const StreamEvent& event)
{
    if (!changesRunWorkspace(event))
        return false;
    const qint64 now = clock().nowMs();
    // The first relevant event passes because no time is stored yet. With 1200 ms and a refresh at
    // 5000, an ordinary event at 6000 is refused and one at 6200 passes.
    if (!requiresImmediateRunWorkspaceRefresh(event) && lastRefreshAtMs_ && now - *lastRefreshAtMs_ < minIntervalMs_)
        return false;
    // Immediate refreshes restart the interval too; refused events do not.
    lastRefreshAtMs_ = now;
    return true;
}

void RunWorkspaceRefreshPolicy::refreshForEvent(RunWorkspaceGeneration& generation, const StreamEvent& event)
{
    if (takeRefresh(event))
        refreshRunWorkspace(generation);
}

} // namespace tolvane
