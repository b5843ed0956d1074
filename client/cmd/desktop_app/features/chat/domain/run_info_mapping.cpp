/*
 * Converts runs, context windows, sub-agents and tool calls from the protocol into the app's
 * records and supplies labels for a run's timing. mapRunInfo turns the status number into a word,
 * and RunInfo::canRegenerate later compares those words, so both have to use the same spelling.
 * Optional parts are filled only when the message has them. Several records are built by position,
 * which ties the order of values here to the order of members in the structs.
 */
#include "features/chat/domain/run_info_mapping.h"

#include "core/services/wire_record_list.h"
#include "core/utils/enum_fallback.h"
#include "features/chat/domain/stream_payload_mapping.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/runs/run_tool_call_reading.h"

#include <QByteArray>

#include <array>

namespace tolvane {

namespace llm = brivanta::facade::llm;
using StreamPayloadMapping::text;

namespace {

// The words stand in the order of the protocol numbers, which serve as the index. Status 3 gives
// "waiting_user"; status 42 is beyond the bound, becomes 0 and gives "unspecified". A new status
// needs both a word at the end of the array and a higher bound: raising the bound alone would make
// at() throw.
QString statusWord(int status)
{
    static const std::array<const char*, 8> kWords = {"unspecified", "pending", "running", "waiting_user",
        "completed", "failed", "cancelled", "interrupted"};
    return QLatin1String(kWords.at(static_cast<std::size_t>(
        enumOrUnspecified(status, llm::RUN_STATUS_INTERRUPTED))));
}

// The digest arrives as binary and is written as lower-case hex, two characters per byte, so 32
// bytes give 64 characters. An empty digest gives an empty string.
RunInstructionSource instructionSource(const llm::RunInstructionSourceSnapshot& source)
{
    const auto& digest = source.effective_content_sha256();
    return {text(source.source_id()),
        enumOrUnspecified(source.kind(), RunInstructionSourceKind::persona),
        enumOrUnspecified(source.trust_level(), RunInstructionTrustLevel::userConfigured),
        QString::fromLatin1(QByteArray::fromStdString(digest).toHex()), source.effective_content_bytes(),
        source.truncated()};
}

RunExecutionTiming executionTiming(const llm::RunExecutionTimingProfile& profile)
{
    // Makes the change from unsigned to signed 64-bit explicit. It is applied to the durations and
    // token counts; the other counts are assigned directly.
    const auto n = [](std::uint64_t value) { return static_cast<std::int64_t>(value); };
    RunExecutionTiming timing;
    timing.totalDurationMs = n(profile.total_duration_ms());
    timing.timeToFirstOutputMs = n(profile.time_to_first_output_ms());
    timing.beforeFirstModelRequestMs = n(profile.before_first_model_request_ms());
    timing.modelSamplingMs = n(profile.model_sampling_ms());
    timing.toolBlockingMs = n(profile.tool_blocking_ms());
    timing.concurrentModelToolMs = n(profile.concurrent_model_tool_ms());
    timing.betweenModelRequestsMs = n(profile.between_model_requests_ms());
    timing.afterLastModelRequestMs = n(profile.after_last_model_request_ms());
    timing.modelRequestCount = profile.model_request_count();
    timing.modelRetryCount = profile.model_retry_count();
    timing.modelRecoveryCount = profile.model_recovery_count();
    timing.toolCallCount = profile.tool_call_count();
    timing.toolBlockedCount = profile.tool_blocked_count();
    timing.toolFailedCount = profile.tool_failed_count();
    timing.toolReplayedCount = profile.tool_replayed_count();
    timing.compactionAttemptCount = profile.compaction_attempt_count();
    timing.compactionFailureCount = profile.compaction_failure_count();
    timing.deferredToolActivationCount = profile.deferred_tool_activation_count();
    timing.promptTokenCount = n(profile.prompt_token_count());
    timing.completionTokenCount = n(profile.completion_token_count());
    timing.totalTokenCount = n(profile.total_token_count());
    timing.sandboxDenialCount = profile.sandbox_denial_count();
    // The bound is the last member of RunRestartRecoveryDecision. An unknown decision becomes
    // unspecified, which restartDecisionLabel shows as not applicable.
    timing.restartRecoveryDecision = enumOrUnspecified(profile.restart_recovery_decision(),
        RunRestartRecoveryDecision::interruptedSecretInputRequired);
    return timing;
}

} // namespace

// The three finished states need no further information. An interrupted run also needs the
// interruption record with its flag set, so one that arrived without that record cannot be
// regenerated. Pending, running, waiting and unspecified runs give false.
bool RunInfo::canRegenerate() const
{
    if (status == QLatin1String("completed") || status == QLatin1String("failed")
        || status == QLatin1String("cancelled"))
        return true;
    return status == QLatin1String("interrupted") && interruption && interruption->canRegenerate;
}

RunInfo mapRunInfo(const llm::Run& run)
{
    RunInfo info;
    info.runId = text(run.run_id());
    info.threadId = text(run.thread_id());
    info.userMessageId = text(run.user_message_id());
    info.assistantMessageId = text(run.assistant_message_id());
    info.version = run.version();
    info.status = statusWord(run.status());
    // Both levels are tested, since a termination may carry something other than an interruption.
    // The status is not consulted, so the optional can be empty even when the status word is
    // "interrupted".
    if (run.has_termination() && run.termination().has_interruption())
        info.interruption = RunInterruption{run.termination().interruption().can_regenerate()};
    info.instructionSources = wireRecordList<QList>(run.instruction_sources(), instructionSource);
    if (run.has_execution_timing())
        info.executionTiming = executionTiming(run.execution_timing());
    // A run without a creation time keeps an empty optional instead of a date made from a default
    // timestamp.
    if (run.has_created_at())
        info.createdAt = ChatMessageReading::toDateTime(run.created_at());
    return info;
}

// Filled by position: five int sizes follow each other, so exchanging two of them here or in
// RunContextWindow would compile and show wrong figures. An unknown source or lifecycle reads as
// unspecified.
RunContextWindow mapRunContextWindow(const llm::StreamContextWindow& window)
{
    return {enumOrUnspecified(window.metadata_source(), RunContextWindowMetadataSource::conservativeFallback),
        window.model_context_window(), window.estimated_history_tokens(), window.auto_compact_limit(),
        window.prepared_history_limit(), window.recent_history_target(), window.compression_recommended(),
        text(window.window_id()), text(window.previous_window_id()),
        enumOrUnspecified(window.lifecycle(), RunContextWindowLifecycle::checkpointCreated)};
}

namespace RunInfoMapping {

// Success is copied from its own field and not derived from the status, so the two are independent
// for a reader.
RunSubAgent subAgent(const llm::RunSubAgent& message)
{
    return {text(message.sub_agent_id()), text(message.run_id()), text(message.role()), text(message.goal()),
        enumOrUnspecified(message.status(), RunSubAgentStatus::cancelled), text(message.last_activity()),
        text(message.summary()), message.success(), message.backgrounded()};
}

RunToolCall toolCall(const llm::RunToolCall& message)
{
    RunToolCall call;
    call.toolCallId = text(message.tool_call_id());
    call.toolName = text(message.tool_name());
    call.status = enumOrUnspecified(message.status(), RunToolCallStatus::aborted);
    // The truncation flag, the original size and the terminal are set only when the reading finds
    // a result; otherwise they keep their defaults. The terminal is taken from the message itself,
    // because the reading is used here just for the other two.
    if (const auto result = RunToolCallReading::result(message)) {
        call.resultTruncated = result->truncated;
        call.resultOriginalBytes = static_cast<std::int64_t>(result->originalBytes);
        if (message.result().has_terminal())
            call.terminal = StreamPayloadMapping::terminal(message.result().terminal());
    }
    call.success = message.success();
    // The code is normalised as for stream failures, and only for a call that reports a failure.
    // Without this test, a call with no failure would still get a code from the default message.
    if (message.has_failure())
        call.failureCode = ChatMessageReading::reportedFailureCode(message.failure().code());
    call.source = StreamPayloadMapping::toolCallSource(message.source());
    call.outcome = StreamPayloadMapping::toolCallOutcome(message.outcome());
    call.replayed = message.replayed();
    return call;
}

// Run artifacts go through StreamPayloadMapping::artifact, the function that mapRunEvent also
// calls, so a change there affects both the run's list and the live stream.
ArtifactInfo artifact(const llm::RunArtifact& message)
{
    return StreamPayloadMapping::artifact(message);
}

// Each decision has its own translation key and Chinese text. There is no default case, so a
// compiler can warn about a decision added without a label; unspecified leaves the switch and gets
// the text for not applicable.
QString restartDecisionLabel(RunRestartRecoveryDecision decision)
{
    switch (decision) {
    case RunRestartRecoveryDecision::resumedFromCheckpoint:
        return tr(QStringLiteral("llm.run_workspace.timing.restart_resumed"), QStringLiteral("已从上下文存档恢复"));
    case RunRestartRecoveryDecision::interruptedCheckpointUnavailable:
        return tr(QStringLiteral("llm.run_workspace.timing.restart_checkpoint_unavailable"),
            QStringLiteral("上下文存档不可用，已中断"));
    case RunRestartRecoveryDecision::interruptedUnsafeToReplay:
        return tr(QStringLiteral("llm.run_workspace.timing.restart_unsafe_to_replay"),
            QStringLiteral("不可安全重放，已中断"));
    case RunRestartRecoveryDecision::interruptedSecretInputRequired:
        return tr(QStringLiteral("llm.run_workspace.timing.restart_secret_input_required"),
            QStringLiteral("需要重新安全输入，已中断"));
    case RunRestartRecoveryDecision::unspecified:
        break;
    }
    return tr(QStringLiteral("llm.run_workspace.timing.restart_not_applicable"), QStringLiteral("不适用"));
}

// Expects milliseconds, the unit of the durations in RunExecutionTiming; the counts in the same
// record are also 64-bit integers and would be accepted without an error.
QString durationLabel(std::int64_t milliseconds)
{
    return formatDurationMs(milliseconds);
}

} // namespace RunInfoMapping

} // namespace tolvane
