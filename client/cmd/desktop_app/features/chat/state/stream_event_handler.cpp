/*
 * Merges a stream event into a message in stages: snapshot control and routing, accumulation in
 * the session's buffers and lists, then a switch over the phase that builds the new message with
 * copyWith. The handler itself holds only the filter, so the caller has to pass the same session
 * for a run's successive events and feed the returned message back in. While a snapshot is open,
 * events go to a shadow session and a shadow message, and the visible message stays unchanged
 * until the commit. Tool phases and completion have methods of their own, with their own fallback
 * rules.
 */
#include "features/chat/state/stream_event_handler.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/diagnostic_id.h"
#include "features/chat/state/stream_merge_rules.h"

namespace tolvane {

namespace {

using brivanta::client::common::ErrorCode;
using brivanta::client::common::ErrorCode_Name;

const TaggedLogger& logger()
{
    static const TaggedLogger logger(QStringLiteral("LLM-StreamHandler"));
    return logger;
}

// Presence decides, not content: a value that is present in the event but blank still replaces the
// message's.
template <class T>
std::optional<T> eventElse(const std::optional<T>& fromEvent, const std::optional<T>& fromMessage)
{
    return fromEvent ? fromEvent : fromMessage;
}

AgentFailureInfo failureOf(ErrorCode code, AgentFailureOrigin origin, AgentRecoveryAction recovery, bool retryable)
{
    return {.code = code, .origin = origin, .recoveryAction = recovery, .retryableWithoutChanges = retryable};
}

// What the message shows of the session's buffers and lists where an event does not set them.
} // namespace

StreamEventHandler::StreamEventHandler(VisibleContentFilter visibleContent)
    : visibleContent_(std::move(visibleContent))
{
}

// With no filter set, which is the constructor's default, the text passes unchanged.
QString StreamEventHandler::visible(const QString& text) const
{
    return visibleContent_ ? visibleContent_(text) : text;
}

// Snapshot control events end here and do not reach merge(), so text carried by a begin, commit or
// discard is not folded in. Other events go to the shadow session while one is open, and otherwise
// into the visible message.
ChatMessage StreamEventHandler::handleEvent(
    const StreamEvent& event, const ChatMessage& message, StreamSessionState& state) const
{
    switch (event.snapshotProjection) {
    case SnapshotProjection::begin:
        // A begin during an open snapshot starts over: the shadow session and its base are both
        // replaced below, so what was replayed until then is dropped.
        state.discardSnapshot();
        state.projection_ = std::make_unique<StreamSessionState>();
        state.projection_->outputSuppressed_ = true;
        // The shadow message starts as a copy of the visible one, so fields the replay does not
        // set carry over into the committed answer.
        state.projectionBase_ = message;
        return message;
    case SnapshotProjection::commit: {
        // A commit without a begin has nothing to apply and leaves the message as it is.
        if (!state.projection_)
            return message;
        // Has to come before the reads below, which ask the shadow session for the content and
        // reasoning held back since the begin.
        state.projection_->outputSuppressed_ = false;
        std::optional<ChatMessage> committed;
        if (state.projectionBase_) {
            // The replayed message replaces the visible one but takes its id, so the answer keeps
            // its identity. Content and reasoning are read again from the shadow session because
            // some phases add text to a buffer without writing it to the message.
            committed = state.projectionBase_->copyWith({
                .id = message.id,
                .content = state.projection_->visibleBufferedContent(visibleContent_),
                .thinkingContent = state.projection_->projectedReasoning(),
            });
        }
        // Comes after the copy above, which still reads projection_ and projectionBase_.
        state.commitSnapshot();
        return committed ? *committed : message;
    }
    case SnapshotProjection::discard:
        state.discardSnapshot();
        return message;
    case SnapshotProjection::none:
        break;
    }
    if (state.projection_) {
        // Replayed events rebuild the shadow answer; the visible one stays as it is.
        const ChatMessage base = state.projectionBase_ ? *state.projectionBase_ : message;
        // Recurses one level only: the event carries no snapshot marker and the shadow session has
        // no projection of its own, so the call ends in merge().
        state.projectionBase_ = handleEvent(event, base, *state.projection_);
        return message;
    }
    return merge(event, message, state);
}

// Buffers and lists are updated before the switch, so text that arrives with a phase that does not
// show it is kept. Reasoning sent with an intentResult event, for example, is shown by a later
// llmDelta.
ChatMessage StreamEventHandler::merge(const StreamEvent& event, const ChatMessage& original, StreamSessionState& s) const
{
    // Leaves before the cleanup and the buffers below, so this phase changes neither the answer
    // nor the session.
    if (event.phase == StreamPhase::routeInvalidation)
        return original;
    if (event.runStarted) {
        // The session is reset together with the message, because text left in its buffers would
        // take precedence over the emptied content at the next phase. The rest of a start event is
        // not merged, including any text it carries.
        s.dispose();
        // A field not named in this list is not reset, so a new field that belongs to a single run
        // has to be added here.
        return original.copyWith({
            .content = QString(),
            .isStreaming = true,
            .status = MessageStatus::streaming,
            .errorMessage = clearField,
            .failure = clearField,
            .currentPhase = StreamPhase::init,
            .intentRouteResult = clearField,
            .ragResult = clearField,
            .toolCalls = QList<ToolCallInfo>{},
            .artifacts = QList<ArtifactInfo>{},
            .subAgentTraces = QList<SubAgentInfo>{},
            .agentPlan = clearField,
            .currentStep = clearField,
            .agentSteps = QList<AgentStepInfo>{},
            .webSearchResult = clearField,
            .fileChangeset = clearField,
            .subAgentInfo = clearField,
            .userQuestion = clearField,
            .operationalNotice = clearField,
            .toolSourceReadiness = clearField,
            .cancellation = clearField,
            .usage = clearField,
            .thinkingContent = QString(),
        });
    }

    ChatMessage message = original;
    // Another phase shows that the stream is back, so the connection failure is taken off the
    // message. Even a heartbeat does this, although it changes nothing else.
    if (message.currentPhase == StreamPhase::connectionInterrupted && event.phase != StreamPhase::connectionInterrupted)
        message = message.copyWith({.errorMessage = clearField, .failure = clearField});

    // Completion text stays out of the buffer because complete() uses it only as a last resort.
    // With "Hello" buffered and "Hello" repeated in the completed event, appending would give
    // "HelloHello".
    if (!event.content.isEmpty() && event.phase != StreamPhase::completed)
        s.contentBuffer_ += event.content;
    if (!event.reasoningDelta.isEmpty())
        s.reasoningBuffer_ += event.reasoningDelta;
    // The ask-user tool is kept out of the session's list here, as in toolPhase(), so it does not
    // appear among the tool calls.
    if (event.messageToolCalls) {
        for (const ToolCallInfo& call : *event.messageToolCalls)
            if (!isAskUserTool(call.name))
                upsertToolCall(s.toolCalls_, call);
    }
    for (const ArtifactInfo& artifact : event.artifacts)
        upsertArtifact(s.artifacts_, artifact);
    if (event.subAgentInfo)
        upsertSubAgentTrace(s.subAgentTraces_, *event.subAgentInfo);

    // What each field shows: the session's own value once it has one, else the message's. Worked
    // out only for the fields a phase sets: the content runs the sanitizer over the whole answer.
    struct Shown {
        // These are references, so a list changed after v is built, as the step phases do, is read
        // in its new state.
        const StreamSessionState& s;
        const ChatMessage& message;
        const VisibleContentFilter& filter;

        QString content() const
        {
            // Tests the raw buffer: once text has arrived, the message's older content is no
            // longer used, even if the filter leaves nothing to show.
            return s.contentBuffer_.isEmpty() ? message.content : s.visibleBufferedContent(filter);
        }
        QString reasoning() const
        {
            return s.reasoningBuffer_.isEmpty() ? message.thinkingContent : s.projectedReasoning();
        }
        QList<ArtifactInfo> artifacts() const { return s.artifacts_.isEmpty() ? message.artifacts : s.artifacts_; }
        QList<SubAgentInfo> traces() const
        {
            return s.subAgentTraces_.isEmpty() ? message.subAgentTraces : s.subAgentTraces_;
        }
        QList<AgentStepInfo> steps() const { return s.agentSteps_.isEmpty() ? message.agentSteps : s.agentSteps_; }
    };
    const Shown v{s, message, visibleContent_};
    const StreamPhase phase = event.phase;

    // There is no default branch, so a compiler that checks enum switches can point out a new
    // phase that is not handled.
    switch (phase) {
    case StreamPhase::init:
    case StreamPhase::intentRouting:
    case StreamPhase::ragRetrieving:
    case StreamPhase::toolCollecting:
    case StreamPhase::planning:
    case StreamPhase::reflecting:
    case StreamPhase::subAgentDispatching:
    case StreamPhase::subAgentProgress:
    case StreamPhase::subAgentSummarizing:
    case StreamPhase::contextWindowUpdated: {
        return message.copyWith({.content = v.content(), .currentPhase = phase,
            .subAgentTraces = v.traces(), .subAgentInfo = eventElse(event.subAgentInfo, message.subAgentInfo),
            .usage = eventElse(event.usage, message.usage), .thinkingContent = v.reasoning()});
    }
    case StreamPhase::intentResult:
        return message.copyWith({.currentPhase = phase, .intentRouteResult = event.intentRouteResult});
    case StreamPhase::ragDone:
        return message.copyWith({.currentPhase = phase, .ragResult = event.ragResult});
    case StreamPhase::llmStreaming:
    case StreamPhase::llmDelta: {
        // Only the session's list changes here; the message receives it with the next tool phase,
        // which copies s.toolCalls_.
        applyToolCallDelta(s.toolCalls_, event.toolCallDelta);
        // Content and artifacts come from the session alone, without the fallback used in other
        // phases, so what the message held before is replaced.
        return message.copyWith({.content = s.visibleBufferedContent(visibleContent_), .currentPhase = phase,
            .artifacts = s.artifacts_, .subAgentTraces = v.traces(), .thinkingContent = s.projectedReasoning()});
    }
    case StreamPhase::toolCalling:
    case StreamPhase::toolResult:
        return toolPhase(event, message, s);
    case StreamPhase::completed:
        return complete(event, message, s);
    case StreamPhase::cancelled: {
        // The partial answer stays readable after a cancellation, while the open step, sub-agent
        // and question are cleared because nothing will continue them.
        return message.copyWith({.content = v.content(), .isStreaming = false, .status = MessageStatus::cancelled,
            .errorMessage = clearField, .failure = clearField, .currentPhase = phase, .artifacts = v.artifacts(),
            .subAgentTraces = v.traces(), .currentStep = clearField, .subAgentInfo = clearField,
            .userQuestion = clearField, .cancellation = eventElse(event.cancellation, message.cancellation),
            .thinkingContent = v.reasoning()});
    }
    case StreamPhase::interrupted: {
        // Missing interruption details count as not regenerable. The flag sets both the recovery
        // action and retryability: true gives retryRun and retryable, false gives contactSupport
        // and not retryable.
        const bool canRegenerate = event.interruption && event.interruption->canRegenerate;
        return message.copyWith({.content = v.content(), .isStreaming = false, .status = MessageStatus::error,
            .errorMessage = clearField,
            .failure = failureOf(brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE,
                AgentFailureOrigin::orchestration,
                canRegenerate ? AgentRecoveryAction::retryRun : AgentRecoveryAction::contactSupport, canRegenerate),
            .currentPhase = phase, .artifacts = v.artifacts(), .subAgentTraces = v.traces(), .currentStep = clearField,
            .subAgentInfo = clearField, .userQuestion = clearField, .thinkingContent = v.reasoning()});
    }
    case StreamPhase::error: {
        // The fallback applies only when the event brings no failure of its own; it is then an
        // internal error that cannot be retried without changes.
        const AgentFailureInfo failure = event.failure.value_or(failureOf(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR,
            AgentFailureOrigin::orchestration, AgentRecoveryAction::contactSupport, false));
        logger().e(QStringLiteral("流式对话失败: code=") + QString::fromStdString(ErrorCode_Name(failure.code))
            + QStringLiteral(" diagnostic=") + stableDiagnosticId(failure.code));
        // Content is not set here, so the message keeps the text it last showed. The reason
        // travels in failure, and errorMessage is cleared so that an older text does not stand
        // beside it.
        return message.copyWith({.isStreaming = false, .status = MessageStatus::error, .errorMessage = clearField,
            .failure = failure, .currentPhase = phase, .currentStep = clearField, .subAgentInfo = clearField,
            .userQuestion = clearField});
    }
    case StreamPhase::connectionInterrupted:
        // Still marked as streaming, because a lost connection does not end the run; the failure
        // lasts until an event of another phase is merged.
        return message.copyWith({.isStreaming = true, .status = MessageStatus::streaming, .errorMessage = clearField,
            .failure = event.failure.value_or(failureOf(brivanta::client::common::ERROR_CODE_CONNECTION_FAILED,
                AgentFailureOrigin::network, AgentRecoveryAction::retryRun, true)),
            .currentPhase = phase});
    case StreamPhase::planReady:
        return message.copyWith({.currentPhase = phase, .agentPlan = event.agentPlan});
    case StreamPhase::stepStart:
    case StreamPhase::stepDone: {
        // Has to run before v.steps() below, or the message would show the step list without this
        // event's step.
        upsertAgentStep(s.agentSteps_, event.agentStep);
        return message.copyWith({.currentPhase = phase, .artifacts = v.artifacts(), .subAgentTraces = v.traces(),
            .agentPlan = updatePlanStepStatus(message.agentPlan, event.agentStep, phase),
            .currentStep = event.agentStep, .agentSteps = v.steps(), .usage = eventElse(event.usage, message.usage)});
    }
    case StreamPhase::awaitingApproval: {
        // The run is paused, not finished, so isStreaming stays true. Pending tool calls disappear
        // from the message but remain in the session's list, and the plan step, if the event names
        // one, is marked as running.
        return message.copyWith({.content = v.content(), .isStreaming = true, .status = MessageStatus::awaitingApproval,
            .currentPhase = phase, .toolCalls = QList<ToolCallInfo>{}, .artifacts = v.artifacts(),
            .subAgentTraces = v.traces(),
            .agentPlan = updatePlanStepStatus(message.agentPlan, event.agentStep, phase),
            .currentStep = eventElse(event.agentStep, message.currentStep), .agentSteps = v.steps(),
            .thinkingContent = v.reasoning()});
    }
    case StreamPhase::webSearching:
    case StreamPhase::webSearchDone:
        return message.copyWith({.currentPhase = phase, .webSearchResult = event.webSearchResult});
    case StreamPhase::fileChangesReady: {
        return message.copyWith({.currentPhase = phase, .artifacts = v.artifacts(), .subAgentTraces = v.traces(),
            .fileChangeset = event.fileChangeset});
    }
    case StreamPhase::ragSkipped:
        // Only the notice and the phase change. Status and isStreaming are left alone, so skipped
        // retrieval does not end the answer.
        return message.copyWith({.errorMessage = event.content.isEmpty()
                                     ? tr(QStringLiteral("llm.messages.rag_unavailable"), QStringLiteral("RAG 不可用：请配置 Embedding 模型"))
                                     : event.content,
            .currentPhase = phase});
    case StreamPhase::subAgentCompleted: {
        return message.copyWith({.content = v.content(), .currentPhase = phase, .artifacts = v.artifacts(),
            .subAgentTraces = v.traces(), .subAgentInfo = eventElse(event.subAgentInfo, message.subAgentInfo),
            .thinkingContent = v.reasoning()});
    }
    case StreamPhase::awaitingUserInput: {
        // Waiting for the user also counts as streaming. A repeated event without a question keeps
        // the one already shown.
        return message.copyWith({.content = v.content(), .isStreaming = true, .status = MessageStatus::awaitingUserInput,
            .currentPhase = phase, .subAgentTraces = v.traces(),
            .userQuestion = eventElse(event.userQuestion, message.userQuestion), .thinkingContent = v.reasoning()});
    }
    case StreamPhase::operationalNotice: {
        return message.copyWith({.content = v.content(), .currentPhase = phase,
            .operationalNotice = eventElse(event.operationalNotice, message.operationalNotice),
            .thinkingContent = v.reasoning()});
    }
    case StreamPhase::toolSourceReadiness: {
        return message.copyWith({.content = v.content(), .currentPhase = phase,
            .toolSourceReadiness = eventElse(event.toolSourceReadiness, message.toolSourceReadiness),
            .thinkingContent = v.reasoning()});
    }
    // Neither phase has fields of its own to set. routeInvalidation has already returned at the
    // top and is listed only to complete the switch.
    case StreamPhase::heartbeat:
    case StreamPhase::routeInvalidation:
        break;
    }
    return message;
}

// Ends the answer, preferring the event's final values and falling back to what the session
// gathered, then to the message. Per-run working state such as tool calls, the current step and an
// open question is cleared, while results such as artifacts, traces and steps are kept.
ChatMessage StreamEventHandler::complete(const StreamEvent& event, const ChatMessage& message, StreamSessionState& s) const
{
    // The order is final content, then buffer, then the event's delta. With no final content,
    // "Hello" buffered and "!" in the event, the result is "Hello".
    QString finalText = event.finalContent;
    if (finalText.isEmpty())
        finalText = s.contentBuffer_.isEmpty() ? event.content : s.contentBuffer_;
    const QString content = visible(finalText);
    QString reasoning = event.finalReasoning;
    if (reasoning.isEmpty())
        reasoning = s.projectedReasoning();
    if (reasoning.isEmpty())
        reasoning = message.thinkingContent;
    // Checks the filtered text, so the warning also appears when the filter removes everything.
    // The message is completed with empty content all the same.
    if (content.isEmpty()) {
        logger().w(QStringLiteral("completed 阶段 finalContent 为空（bufContent=%1 delta=%2）")
                       .arg(s.contentBuffer_.size())
                       .arg(event.content.size()));
    }
    // The plan goes the other way round from the results around it: the message's own plan wins
    // over the event's, because it carries the step statuses set during the run. Token counts
    // change only when the event reports usage.
    return message.copyWith({
        .content = content,
        .providerId = event.providerId.isEmpty() ? message.providerId : event.providerId,
        .promptTokens = event.usage ? std::optional<int>(event.usage->promptTokens) : message.promptTokens,
        .completionTokens = event.usage ? std::optional<int>(event.usage->completionTokens) : message.completionTokens,
        .isStreaming = false,
        .status = MessageStatus::completed,
        .errorMessage = clearField,
        .failure = clearField,
        .currentPhase = StreamPhase::completed,
        .intentRouteResult = eventElse(event.intentRouteResult, message.intentRouteResult),
        .ragResult = eventElse(event.ragResult, message.ragResult),
        .toolCalls = QList<ToolCallInfo>{},
        .artifacts = s.artifacts_.isEmpty() ? message.artifacts : s.artifacts_,
        .subAgentTraces = s.subAgentTraces_.isEmpty() ? message.subAgentTraces : s.subAgentTraces_,
        .agentPlan = message.agentPlan ? message.agentPlan : event.agentPlan,
        .currentStep = clearField,
        .agentSteps = s.agentSteps_.isEmpty() ? message.agentSteps : s.agentSteps_,
        .webSearchResult = eventElse(event.webSearchResult, message.webSearchResult),
        .fileChangeset = eventElse(event.fileChangeset, message.fileChangeset),
        .subAgentInfo = clearField,
        .userQuestion = clearField,
        .usage = eventElse(event.usage, message.usage),
        .thinkingContent = reasoning,
    });
}

// Handles a tool call or its result in three ways: without call details it republishes the
// session's list, for the ask-user tool it hides the list, and otherwise it merges the call first.
// Content, reasoning and traces fall back to the message while the session has none.
ChatMessage StreamEventHandler::toolPhase(const StreamEvent& event, const ChatMessage& message, StreamSessionState& s) const
{
    const QString content = s.contentBuffer_.isEmpty() ? message.content : s.visibleBufferedContent(visibleContent_);
    const QString reasoning = s.reasoningBuffer_.isEmpty() ? message.thinkingContent : s.projectedReasoning();
    const QList<SubAgentInfo> traces = s.subAgentTraces_.isEmpty() ? message.subAgentTraces : s.subAgentTraces_;
    if (!event.toolCallInfo) {
        // Artifacts are not named here, so the message keeps the ones it has; the other two
        // returns replace them with the session's list.
        return message.copyWith({.content = content, .currentPhase = event.phase, .toolCalls = s.toolCalls_,
            .subAgentTraces = traces, .thinkingContent = reasoning});
    }
    // Only the message's list is emptied. s.toolCalls_ is untouched, so earlier calls show again
    // with the next ordinary tool event.
    if (isAskUserTool(event.toolCallInfo->name)) {
        return message.copyWith({.content = content, .status = MessageStatus::streaming, .currentPhase = event.phase,
            .toolCalls = QList<ToolCallInfo>{}, .artifacts = s.artifacts_, .subAgentTraces = traces,
            .thinkingContent = reasoning});
    }
    // Merges before the copy, so a result joins the entry of its call instead of appearing as a
    // second one.
    upsertToolCall(s.toolCalls_, *event.toolCallInfo);
    return message.copyWith({.content = content, .currentPhase = event.phase, .toolCalls = s.toolCalls_,
        .artifacts = s.artifacts_, .subAgentTraces = traces, .thinkingContent = reasoning});
}

} // namespace tolvane
