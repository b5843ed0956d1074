/*
 * Condenses one run event into flags that tell a watcher what to refresh. Each flag is computed
 * from the event type alone, while the route invalidation is supplied by the caller and passed
 * through.
 */
#include "features/chat/engine/run_watch_signal.h"

#include "features/llm/data/runs/run_snapshot_assembler.h"

namespace tolvane {

RunWatchSignal RunWatchSignal::of(const llm::RunEvent& event, std::optional<RunRouteInvalidation> routes)
{
    const auto type = event.type();
    RunWatchSignal signal;
    signal.sequence = event.sequence();
    // A tool call update with sequence 12 gives sequence 12 and workspaceChanged, with the plan,
    // approval and guidance flags left false.
    signal.workspaceChanged = type == llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED
        || type == llm::RUN_EVENT_TYPE_SUB_AGENT_UPDATED || type == llm::RUN_EVENT_TYPE_ARTIFACT_UPDATED
        || type == llm::RUN_EVENT_TYPE_FILE_CHANGESET_UPDATED;
    signal.runCompleted = type == llm::RUN_EVENT_TYPE_RUN_COMPLETED;
    signal.planRevised = type == llm::RUN_EVENT_TYPE_PLAN_REVISION_CREATED;
    signal.approvalsChanged = type == llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED
        || type == llm::RUN_EVENT_TYPE_USER_INPUT_REQUESTED;
    signal.guidanceChanged = type == llm::RUN_EVENT_TYPE_GUIDANCE_ACCEPTED
        || type == llm::RUN_EVENT_TYPE_GUIDANCE_CONSUMED || type == llm::RUN_EVENT_TYPE_GUIDANCE_REJECTED
        || type == llm::RUN_EVENT_TYPE_GUIDANCE_CANCELLED;
    // Decided by isRunEndingEvent, separately from runCompleted, which matches a single event
    // type.
    signal.terminal = isRunEndingEvent(type);
    signal.routeInvalidation = std::move(routes);
    return signal;
}

RunWatchSignal RunWatchSignal::resynchronizedAt(std::int64_t coveredSequence)
{
    RunWatchSignal signal;
    signal.sequence = coveredSequence;
    signal.resynchronized = true;
    return signal;
}

} // namespace tolvane
