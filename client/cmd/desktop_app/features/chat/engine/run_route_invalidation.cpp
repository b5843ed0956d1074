/*
 * Extracts a route change from a run event, separating "no change" from "malformed change". An
 * event of another type yields nothing, while a mismatch between type, run and payload throws,
 * which ends the signal watch that calls this.
 */
#include "features/chat/engine/run_route_invalidation.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/runs/run_event_reading.h"

namespace tolvane {

std::optional<RunRouteInvalidation> mapRunRouteInvalidation(const llm::RunEvent& event,
    const std::string& watchedRunId)
{
    // A route payload on any other event type is refused instead of being silently ignored.
    if (event.type() != llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED) {
        if (event.has_execution_routes_changed())
            throw LlmReplyError("Unexpected execution route invalidation payload");
        return std::nullopt;
    }
    if (event.run_id() != watchedRunId || !event.has_execution_routes_changed())
        throw LlmReplyError("Execution route invalidation authority mismatch");
    // What is left to check is the payload itself: its operation id and revision.
    if (!RunEventReading::acceptsExecutionRoutes(event, watchedRunId))
        throw LlmReplyError("Invalid execution route invalidation");
    const auto& change = event.execution_routes_changed();
    return RunRouteInvalidation{change.operation_id(), static_cast<std::int64_t>(change.receipt_revision())};
}

} // namespace tolvane
