/*
 * Flattens a protocol run event into one StreamEvent that holds a phase, text fields and an
 * optional slot for each kind of payload. mapRunEvent first picks out route changes, then sets the
 * phase and copies whatever payloads are present, several of them through StreamPayloadMapping.
 * The failure and cancellation mappers are separate functions so that they can also be applied to
 * records outside the stream. Unknown phases, origins and recovery actions each have a fixed
 * fallback.
 */
#include "features/chat/domain/run_event_mapping.h"

#include "features/chat/domain/agent_plan_mapping.h"
#include "core/services/wire_record_list.h"
#include "core/utils/enum_fallback.h"
#include "features/chat/domain/stream_payload_mapping.h"

#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/runs/run_event_reading.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;
using StreamPayloadMapping::text;

namespace {

// Translates by name, so the two enumerations may number their members differently. Because of the
// default, a phase added to the protocol compiles without a case and reads as init until one is
// written.
StreamPhase phaseOf(llm::StreamPhase phase)
{
    switch (phase) {
    case llm::STREAM_PHASE_INIT: return StreamPhase::init;
    case llm::STREAM_PHASE_INTENT_ROUTING: return StreamPhase::intentRouting;
    case llm::STREAM_PHASE_INTENT_RESULT: return StreamPhase::intentResult;
    case llm::STREAM_PHASE_RAG_RETRIEVING: return StreamPhase::ragRetrieving;
    case llm::STREAM_PHASE_RAG_DONE: return StreamPhase::ragDone;
    case llm::STREAM_PHASE_TOOL_COLLECTING: return StreamPhase::toolCollecting;
    case llm::STREAM_PHASE_LLM_STREAMING: return StreamPhase::llmStreaming;
    case llm::STREAM_PHASE_LLM_DELTA: return StreamPhase::llmDelta;
    case llm::STREAM_PHASE_TOOL_CALLING: return StreamPhase::toolCalling;
    case llm::STREAM_PHASE_TOOL_RESULT: return StreamPhase::toolResult;
    case llm::STREAM_PHASE_COMPLETED: return StreamPhase::completed;
    case llm::STREAM_PHASE_ERROR: return StreamPhase::error;
    case llm::STREAM_PHASE_PLANNING: return StreamPhase::planning;
    case llm::STREAM_PHASE_PLAN_READY: return StreamPhase::planReady;
    case llm::STREAM_PHASE_STEP_START: return StreamPhase::stepStart;
    case llm::STREAM_PHASE_STEP_DONE: return StreamPhase::stepDone;
    case llm::STREAM_PHASE_REFLECTING: return StreamPhase::reflecting;
    case llm::STREAM_PHASE_AWAITING_APPROVAL: return StreamPhase::awaitingApproval;
    case llm::STREAM_PHASE_WEB_SEARCHING: return StreamPhase::webSearching;
    case llm::STREAM_PHASE_WEB_SEARCH_DONE: return StreamPhase::webSearchDone;
    case llm::STREAM_PHASE_FILE_CHANGES_READY: return StreamPhase::fileChangesReady;
    case llm::STREAM_PHASE_RAG_SKIPPED: return StreamPhase::ragSkipped;
    case llm::STREAM_PHASE_HEARTBEAT: return StreamPhase::heartbeat;
    case llm::STREAM_PHASE_SUB_AGENT_DISPATCHING: return StreamPhase::subAgentDispatching;
    case llm::STREAM_PHASE_SUB_AGENT_PROGRESS: return StreamPhase::subAgentProgress;
    case llm::STREAM_PHASE_SUB_AGENT_COMPLETED: return StreamPhase::subAgentCompleted;
    case llm::STREAM_PHASE_SUB_AGENT_SUMMARIZING: return StreamPhase::subAgentSummarizing;
    case llm::STREAM_PHASE_AWAITING_USER_INPUT: return StreamPhase::awaitingUserInput;
    case llm::STREAM_PHASE_CONTEXT_WINDOW_UPDATED: return StreamPhase::contextWindowUpdated;
    case llm::STREAM_PHASE_OPERATIONAL_NOTICE: return StreamPhase::operationalNotice;
    case llm::STREAM_PHASE_TOOL_SOURCE_READINESS: return StreamPhase::toolSourceReadiness;
    default: return StreamPhase::init;
    }
}

// The event's own phase, else its type's; only the type tells a cancellation or interruption.
StreamPhase phaseOf(const llm::RunEvent& event)
{
    // A phase found here wins over the event type. The inner call selects the overload for the
    // protocol's enumeration, so this is not recursion.
    if (const auto phase = RunEventReading::streamPhase(event))
        return phaseOf(*phase);
    // Reached only without a phase. Every type other than RUN_CANCELLED becomes interrupted here,
    // so a new event type that yields no phase would be shown as an interruption.
    return event.type() == llm::RUN_EVENT_TYPE_RUN_CANCELLED ? StreamPhase::cancelled
                                                               : StreamPhase::interrupted;
}

// An unset or unknown origin is put down to orchestration, so a failure always has an origin to
// show.
AgentFailureOrigin originOf(llm::AgentFailureOrigin origin)
{
    switch (origin) {
    case llm::AGENT_FAILURE_ORIGIN_MODEL_PROVIDER: return AgentFailureOrigin::modelProvider;
    case llm::AGENT_FAILURE_ORIGIN_NETWORK: return AgentFailureOrigin::network;
    case llm::AGENT_FAILURE_ORIGIN_HOST_STORAGE: return AgentFailureOrigin::hostStorage;
    case llm::AGENT_FAILURE_ORIGIN_TOOL_SOURCE: return AgentFailureOrigin::toolSource;
    case llm::AGENT_FAILURE_ORIGIN_CONFIGURATION: return AgentFailureOrigin::configuration;
    default: return AgentFailureOrigin::orchestration;
    }
}

AgentRecoveryAction recoveryActionOf(int action)
{
    // The protocol numbers 1..8 follow the members' order; CONTACT_SUPPORT and anything else
    // leave the user to support.
    constexpr int kLastMapped = llm::AGENT_RECOVERY_ACTION_RESTART_NODE_AGENT;
    // The protocol counts from 1 and the app's members from 0, hence the subtraction: action 1
    // becomes member 0 and action 8 becomes member 7. Action 0 and action 9 both fail the range
    // test and give contactSupport. Reordering the app's members would change the meaning without
    // a compile error.
    return action >= 1 && action <= kLastMapped ? static_cast<AgentRecoveryAction>(action - 1)
                                                : AgentRecoveryAction::contactSupport;
}

} // namespace

// The caller passes the has_ result separately because a protobuf getter returns a default message
// for an unset field; the reference alone cannot tell no failure from an empty one.
std::optional<AgentFailureInfo> mapStreamFailure(const llm::AgentFailure& failure, bool present)
{
    if (!present)
        return std::nullopt;
    AgentFailureInfo info;
    info.code = ChatMessageReading::reportedFailureCode(failure.code());
    info.origin = originOf(failure.origin());
    info.recoveryAction = recoveryActionOf(failure.recovery_action());
    // Both conditions must hold, and the second uses the mapped action, so it has to be set first.
    // A failure flagged as retryable whose action is 9 maps to contactSupport and ends up not
    // retryable, which keeps the flag and the advised action consistent.
    info.retryableWithoutChanges = failure.retryable_without_changes()
        && info.recoveryAction == AgentRecoveryAction::retryRun;
    return info;
}

// For records that carry only a plain error: it yields the code alone, normalised by the same
// function as in mapStreamFailure. Nothing is returned when the error is not present.
std::optional<common::ErrorCode> mapStreamFailureCode(const common::Error& error, bool present)
{
    if (!present)
        return std::nullopt;
    return ChatMessageReading::reportedFailureCode(error.code());
}

// Apart from the route change, the payload tests are independent of one another, so a single event
// can fill several slots. The phase does not restrict which payloads are read.
StreamEvent mapRunEvent(const llm::RunEvent& event)
{
    // Returns before the phase is worked out, so no other field of such an event is read.
    if (event.type() == llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED)
        return StreamEvent::routeInvalidation();

    namespace map = StreamPayloadMapping;
    StreamEvent mapped;
    mapped.phase = phaseOf(event);
    // Kept as its own flag because the phase does not reliably tell the start of a run: unknown
    // phases read as init too.
    mapped.runStarted = event.type() == llm::RUN_EVENT_TYPE_RUN_STARTED;
    mapped.content = RunEventReading::replyText(event);
    mapped.reasoningDelta = text(event.reasoning_delta());
    mapped.messageId = text(event.message_id());
    // The final text goes into its own fields instead of being appended to content or
    // reasoningDelta, so a consumer can replace the accumulated pieces with it.
    if (event.has_final_message()) {
        const auto& message = event.final_message();
        mapped.finalContent = text(message.content());
        mapped.finalReasoning = text(message.reasoning_content());
        mapped.providerId = text(message.provider_id());
        mapped.messageToolCalls = wireRecordList<QList>(message.tool_calls(), map::messageToolCall);
    }
    mapped.failure = mapStreamFailure(event.failure(), event.has_failure());

    // The slot is filled with a default value, which tells a consumer that the result arrived but
    // carries none of its fields.
    if (event.has_intent_route_result())
        mapped.intentRouteResult = IntentRouteResult{};
    if (event.has_rag_result()) {
        RAGResultInfo rag;
        rag.references = wireRecordList<QList>(event.rag_result().references(), map::referenceChunk);
        mapped.ragResult = rag;
    }
    if (event.has_tool_call_info())
        mapped.toolCallInfo = map::toolCallInfo(event.tool_call_info());
    if (event.has_tool_call_delta()) {
        const auto& delta = event.tool_call_delta();
        // Index, id and name are taken over as sent, by position in the struct.
        mapped.toolCallDelta = ToolCallDelta{delta.index(), text(delta.id()), text(delta.name())};
    }
    if (event.has_usage()) {
        const auto& usage = event.usage();
        mapped.usage = UsageInfo{usage.prompt_tokens(), usage.completion_tokens(), usage.total_tokens()};
    }
    if (event.has_agent_plan())
        mapped.agentPlan = mapAgentPlan(event.agent_plan());
    if (event.has_agent_step())
        mapped.agentStep = map::agentStep(event.agent_step());
    if (event.has_web_search_result())
        mapped.webSearchResult = map::webSearchResult(event.web_search_result());
    if (event.has_file_changeset()) {
        mapped.fileChangeset = map::fileChangeset(event.file_changeset());
        // The event's run is the one whose stream staged the changes.
        if (!event.run_id().empty())
            mapped.fileChangeset->runId = text(event.run_id());
    }
    if (event.has_sub_agent_info())
        mapped.subAgentInfo = map::subAgentInfo(event.sub_agent_info());
    if (event.has_user_question())
        mapped.userQuestion = UserQuestion{};
    if (event.has_operational_notice())
        mapped.operationalNotice = OperationalNotice{};
    if (event.has_tool_source_readiness())
        mapped.toolSourceReadiness = ToolSourceReadiness{};
    if (event.has_cancellation())
        mapped.cancellation = mapRunCancellation(event.cancellation());
    if (event.has_interruption())
        mapped.interruption = RunInterruption{event.interruption().can_regenerate()};

    // The artifacts are gathered by RunEventReading, not read from one field here; they are
    // appended in the order given, and an event without them leaves the list empty.
    for (const auto& artifact : RunEventReading::artifacts(event))
        mapped.artifacts.append(map::artifact(artifact));
    return mapped;
}

// The bound names the last known reason, so an unknown or unset one reads as unspecified while the
// cancellation itself is still reported.
RunCancellation mapRunCancellation(const llm::RunCancellation& cancellation)
{
    return RunCancellation{enumOrUnspecified(cancellation.reason(), RunCancellationReason::voiceSessionEnded)};
}

} // namespace tolvane
