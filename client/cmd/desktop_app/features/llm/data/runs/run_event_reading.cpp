/*
 * Reads single run events without keeping any state: the caller holds the last applied sequence
 * and the watched run id and passes them in. The sequence decides whether an event is used at all;
 * text, artifacts and phase are then derived from its own fields first, with the final message or
 * the event type as fallback. Execution-routes events are kept out of the reply and have their own
 * acceptance check.
 */
#include "features/llm/data/runs/run_event_reading.h"

#include "features/llm/data/runs/run_snapshot_assembler.h"

#include <QRegularExpression>

#include <limits>

namespace tolvane {

namespace RunEventReading {

RunEventStep stepAfter(std::int64_t lastApplied, const llm::RunEvent& event)
{
    // With lastApplied 7, events up to 7 are dropped, 8 is applied, and 9 means that 8 was missed,
    // so it asks for a rebuild. The caller must advance lastApplied after applying, or the next
    // event looks like a gap.
    if (event.sequence() <= lastApplied)
        return RunEventStep::drop;
    return event.sequence() == lastApplied + 1 ? RunEventStep::apply : RunEventStep::rebuild;
}

QString replyText(const llm::RunEvent& event)
{
    if (event.type() == llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED)
        return {};
    // The delta and the final message are never joined; an event carrying both yields the delta
    // alone.
    if (!event.text_delta().empty())
        return QString::fromStdString(event.text_delta());
    if (event.has_final_message())
        return QString::fromStdString(event.final_message().content());
    return {};
}

std::vector<llm::StreamArtifact> artifacts(const llm::RunEvent& event)
{
    if (event.type() == llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED)
        return {};
    const auto& own = event.artifacts();
    if (!own.empty())
        return {own.begin(), own.end()};
    if (event.has_final_message())
        return {event.final_message().artifacts().begin(), event.final_message().artifacts().end()};
    return {};
}

std::optional<llm::StreamPhase> streamPhase(const llm::RunEvent& event)
{
    // A phase number this app does not know reads as no phase, as an unset one does.
    if (event.stream_phase() != llm::STREAM_PHASE_UNSPECIFIED && llm::StreamPhase_IsValid(event.stream_phase()))
        return event.stream_phase();
    // Reached when the event's own phase is unset or unknown. The default makes every type not
    // listed here count as model output, so a new type that is no output needs its own case.
    switch (event.type()) {
    case llm::RUN_EVENT_TYPE_RUN_COMPLETED:
        return llm::STREAM_PHASE_COMPLETED;
    case llm::RUN_EVENT_TYPE_RUN_FAILED:
        return llm::STREAM_PHASE_ERROR;
    case llm::RUN_EVENT_TYPE_RUN_CANCELLED:
    case llm::RUN_EVENT_TYPE_RUN_INTERRUPTED:
    case llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED:
        return std::nullopt;
    case llm::RUN_EVENT_TYPE_PLAN_UPDATED:
        return llm::STREAM_PHASE_PLAN_READY;
    case llm::RUN_EVENT_TYPE_STEP_UPDATED:
        return llm::STREAM_PHASE_STEP_START;
    case llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED:
        return llm::STREAM_PHASE_TOOL_CALLING;
    case llm::RUN_EVENT_TYPE_SUB_AGENT_UPDATED:
        return llm::STREAM_PHASE_SUB_AGENT_PROGRESS;
    case llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED:
        return llm::STREAM_PHASE_AWAITING_APPROVAL;
    case llm::RUN_EVENT_TYPE_USER_INPUT_REQUESTED:
        return llm::STREAM_PHASE_AWAITING_USER_INPUT;
    case llm::RUN_EVENT_TYPE_RAG_UPDATED:
        return llm::STREAM_PHASE_RAG_DONE;
    case llm::RUN_EVENT_TYPE_WEB_SEARCH_UPDATED:
        return llm::STREAM_PHASE_WEB_SEARCH_DONE;
    case llm::RUN_EVENT_TYPE_FILE_CHANGESET_UPDATED:
        return llm::STREAM_PHASE_FILE_CHANGES_READY;
    case llm::RUN_EVENT_TYPE_CONTEXT_WINDOW_UPDATED:
        return llm::STREAM_PHASE_CONTEXT_WINDOW_UPDATED;
    case llm::RUN_EVENT_TYPE_OPERATIONAL_NOTICE:
        return llm::STREAM_PHASE_OPERATIONAL_NOTICE;
    case llm::RUN_EVENT_TYPE_TOOL_SOURCE_READINESS:
        return llm::STREAM_PHASE_TOOL_SOURCE_READINESS;
    default:
        return llm::STREAM_PHASE_LLM_DELTA;
    }
}

bool endsRun(const llm::RunEvent& event)
{
    if (isRunEndingEvent(event.type()))
        return true;
    // Reads the raw phase rather than streamPhase(), so an event of another type still ends the
    // run when it carries one of these two phases.
    const auto phase = event.stream_phase();
    return phase == llm::STREAM_PHASE_COMPLETED || phase == llm::STREAM_PHASE_ERROR;
}

bool acceptsExecutionRoutes(const llm::RunEvent& event, const std::string& watchedRunId)
{
    const bool routesType = event.type() == llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED;
    // Events of other types pass without a run id check here; they are refused only for carrying a
    // routes payload.
    if (!routesType)
        return !event.has_execution_routes_changed();
    if (!event.has_execution_routes_changed() || event.run_id() != watchedRunId)
        return false;
    // Compiled once. \A and \z tie the match to the whole string, whereas $ would also let a
    // trailing newline through. Upper-case hex digits do not match.
    static const QRegularExpression uuid(QStringLiteral(
        "\\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\z"));
    const auto& change = event.execution_routes_changed();
    // The upper bound keeps the revision within a signed 64-bit integer: 9223372036854775807
    // passes, one more is refused.
    const auto revision = change.receipt_revision();
    return uuid.match(QString::fromStdString(change.operation_id())).hasMatch() && revision > 0
        && revision <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

} // namespace RunEventReading

} // namespace tolvane
