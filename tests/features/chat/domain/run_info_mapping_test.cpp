/*
 * Builds protobuf run messages by hand, passes them through the mapping functions and compares the
 * resulting domain values. Two rules recur: an enum number the mapping does not know becomes
 * unspecified, and a submessage that was not set stays an empty optional or a default. The
 * messages are reused within a test, so later checks depend on the fields set earlier. Each
 * mapping is a snapshot, and a changed message has to be mapped again before its new values show.
 */
#include "features/chat/domain/run_info_mapping.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

TEST(RunInfoMapping, StatusWordsAndRegeneration)
{
    struct Case {
        // Kept as an int so that a row can also hold a number outside the enum, such as 42, which
        // is cast just before it is set.
        int status;
        const char* word;
        bool canRegenerate;
    };
    // Completed, failed and cancelled runs can be regenerated by status alone. An interrupted run
    // cannot: without a termination to say otherwise, the answer is no.
    const Case cases[] = {
        {llm::RUN_STATUS_UNSPECIFIED, "unspecified", false},
        {llm::RUN_STATUS_PENDING, "pending", false},
        {llm::RUN_STATUS_RUNNING, "running", false},
        {llm::RUN_STATUS_WAITING_USER, "waiting_user", false},
        {llm::RUN_STATUS_COMPLETED, "completed", true},
        {llm::RUN_STATUS_FAILED, "failed", true},
        {llm::RUN_STATUS_CANCELLED, "cancelled", true},
        {llm::RUN_STATUS_INTERRUPTED, "interrupted", false},   // no termination
        {42, "unspecified", false},
    };
    for (const auto& c : cases) {
        llm::Run run;
        run.set_status(static_cast<llm::RunStatus>(c.status));
        const auto info = mapRunInfo(run);
        EXPECT_EQ(info.status, QLatin1String(c.word)) << c.status;
        EXPECT_EQ(info.canRegenerate(), c.canRegenerate) << c.status;
    }

    // For an interrupted run the flag inside its termination decides, so the same status gives
    // both answers here.
    llm::Run interrupted;
    interrupted.set_status(llm::RUN_STATUS_INTERRUPTED);
    interrupted.mutable_termination()->mutable_interruption()->set_can_regenerate(true);
    EXPECT_TRUE(mapRunInfo(interrupted).canRegenerate());
    interrupted.mutable_termination()->mutable_interruption()->set_can_regenerate(false);
    EXPECT_FALSE(mapRunInfo(interrupted).canRegenerate());
    // A termination by failure holds no interruption.
    interrupted.mutable_termination()->mutable_failure();
    // The interruption set above must be gone once the failure is chosen, otherwise its old flag
    // could still steer canRegenerate.
    EXPECT_FALSE(mapRunInfo(interrupted).interruption);
}

TEST(RunInfoMapping, RunFieldsSourcesAndTiming)
{
    llm::Run run;
    run.set_run_id("r-1");
    run.set_thread_id("t-1");
    run.set_user_message_id("u-1");
    run.set_assistant_message_id("a-1");
    run.set_version(7);
    auto* source = run.add_instruction_sources();
    source->set_source_id("s-1");
    source->set_kind(llm::RUN_INSTRUCTION_SOURCE_KIND_SKILL_BUNDLE);
    // 9 stands for a trust level the mapping does not know; the comparison below expects
    // unspecified while the rest of the source is kept.
    source->set_trust_level(static_cast<llm::RunInstructionTrustLevel>(9));
    // Raw bytes become lowercase hex with leading zeros kept: 0x0a 0xff gives "0aff", not "aff".
    // The two-byte value also shows that the mapping does not insist on a full digest length.
    source->set_effective_content_sha256(std::string("\x0a\xff", 2));
    source->set_effective_content_bytes(120);
    source->set_truncated(true);
    // A second source with nothing but an id, to show that a missing digest maps to an empty
    // string and the order of sources is kept.
    run.add_instruction_sources()->set_source_id("s-2");

    auto info = mapRunInfo(run);
    EXPECT_EQ(info.runId, QStringLiteral("r-1"));
    EXPECT_EQ(info.threadId, QStringLiteral("t-1"));
    EXPECT_EQ(info.userMessageId, QStringLiteral("u-1"));
    EXPECT_EQ(info.assistantMessageId, QStringLiteral("a-1"));
    EXPECT_EQ(info.version, 7);
    // An assert, because the indexing below would run out of bounds on a shorter list.
    ASSERT_EQ(info.instructionSources.size(), 2);
    EXPECT_EQ(info.instructionSources[0], (RunInstructionSource{QStringLiteral("s-1"),
        RunInstructionSourceKind::skillBundle, RunInstructionTrustLevel::unspecified, QStringLiteral("0aff"), 120,
        true}));
    EXPECT_TRUE(info.instructionSources[1].effectiveContentSha256.isEmpty());
    EXPECT_FALSE(info.executionTiming);
    EXPECT_FALSE(info.createdAt);

    // This pointer refers into run, so the change made through it near the end of the test reaches
    // the next mapping without fetching it again.
    auto* timing = run.mutable_execution_timing();
    timing->set_total_duration_ms(1125);
    timing->set_sandbox_denial_count(2);
    timing->set_restart_recovery_decision(llm::RUN_RESTART_RECOVERY_DECISION_INTERRUPTED_SECRET_INPUT_REQUIRED);
    run.mutable_created_at()->set_seconds(1'700'000'000);
    // The earlier info does not follow the message, so the run is mapped again to pick up the
    // timing and creation time.
    info = mapRunInfo(run);
    ASSERT_TRUE(info.executionTiming);
    EXPECT_EQ(info.executionTiming->totalDurationMs, 1125);
    EXPECT_EQ(info.executionTiming->sandboxDenialCount, 2);
    EXPECT_EQ(info.executionTiming->restartRecoveryDecision,
        RunRestartRecoveryDecision::interruptedSecretInputRequired);
    EXPECT_EQ(info.createdAt, QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));

    // An unknown decision falls back on its own; the timing that holds it must still be present,
    // since the next line dereferences it.
    timing->set_restart_recovery_decision(static_cast<llm::RunRestartRecoveryDecision>(5));
    EXPECT_EQ(mapRunInfo(run).executionTiming->restartRecoveryDecision, RunRestartRecoveryDecision::unspecified);
}

TEST(RunInfoMapping, ToolCallsSubAgentsAndContextWindows)
{
    llm::RunToolCall call;
    call.set_tool_call_id("c-1");
    call.set_status(llm::RUN_TOOL_CALL_STATUS_BLOCKED);
    // Outcome 12 is unknown and falls back to unspecified, while the valid status and source
    // beside it keep their values.
    call.set_outcome(static_cast<llm::ToolCallOutcome>(12));
    call.set_source(llm::TOOL_CALL_SOURCE_SUB_AGENT);
    auto mapped = RunInfoMapping::toolCall(call);
    EXPECT_EQ(mapped.status, RunToolCallStatus::blocked);
    EXPECT_EQ(mapped.outcome, ToolCallOutcome::unspecified);
    EXPECT_EQ(mapped.source, ToolCallSource::subAgent);
    // No result or failure has been set yet, so the result fields show their defaults and both
    // optionals stay empty.
    EXPECT_FALSE(mapped.resultTruncated);
    EXPECT_EQ(mapped.resultOriginalBytes, 0);
    EXPECT_FALSE(mapped.terminal);
    EXPECT_FALSE(mapped.failureCode);

    call.set_status(static_cast<llm::RunToolCallStatus>(7));
    call.mutable_result()->set_truncated(true);
    call.mutable_result()->set_original_bytes(9000);
    call.mutable_result()->mutable_terminal()->set_success(true);
    // A failure that is present but has no specific code is reported as an internal error. Passing
    // on the unspecified code would make a failed call hard to tell from one without a failure.
    call.mutable_failure()->set_code(common::ERROR_CODE_UNSPECIFIED);
    mapped = RunInfoMapping::toolCall(call);
    EXPECT_EQ(mapped.status, RunToolCallStatus::unspecified);
    EXPECT_TRUE(mapped.resultTruncated);
    EXPECT_EQ(mapped.resultOriginalBytes, 9000);
    ASSERT_TRUE(mapped.terminal);
    EXPECT_TRUE(mapped.terminal->success);
    EXPECT_EQ(mapped.failureCode, common::ERROR_CODE_INTERNAL_ERROR);

    llm::RunSubAgent agent;
    agent.set_sub_agent_id("s-1");
    agent.set_status(llm::RUN_SUB_AGENT_STATUS_BACKGROUNDED);
    agent.set_backgrounded(true);
    EXPECT_EQ(RunInfoMapping::subAgent(agent).status, RunSubAgentStatus::backgrounded);
    // The backgrounded flag is still true here, yet the status must be unspecified: it comes from
    // the status field and is not inferred from the flag.
    agent.set_status(static_cast<llm::RunSubAgentStatus>(8));
    EXPECT_EQ(RunInfoMapping::subAgent(agent).status, RunSubAgentStatus::unspecified);

    llm::StreamContextWindow window;
    window.set_metadata_source(llm::STREAM_CONTEXT_WINDOW_METADATA_SOURCE_CONSERVATIVE_FALLBACK);
    window.set_lifecycle(static_cast<llm::StreamContextWindowLifecycle>(4));
    window.set_model_context_window(128000);
    window.set_previous_window_id("w-0");
    const auto context = mapRunContextWindow(window);
    EXPECT_EQ(context.metadataSource, RunContextWindowMetadataSource::conservativeFallback);
    EXPECT_EQ(context.lifecycle, RunContextWindowLifecycle::unspecified);
    EXPECT_EQ(context.modelContextWindow, 128000);
    EXPECT_EQ(context.previousWindowId, QStringLiteral("w-0"));

    llm::RunArtifact artifact;
    artifact.set_artifact_id("a-1");
    // The draft path is the one path set, so openPath has to return it.
    artifact.set_draft_path("d/a.md");
    artifact.set_storage_kind(llm::ARTIFACT_STORAGE_KIND_NODE_MANAGED_TOOL_OUTPUT);
    const auto info = RunInfoMapping::artifact(artifact);
    EXPECT_EQ(info.openPath(), QStringLiteral("d/a.md"));
    EXPECT_EQ(info.storageKind, ArtifactStorageKind::nodeManagedToolOutput);
}

TEST(RunInfoMapping, TimingLabels)
{
    // The label must not round up: 9995 ms reads "9.99 s" rather than "10.00 s". Below one second,
    // as with 999, the value stays in whole milliseconds.
    EXPECT_EQ(RunInfoMapping::durationLabel(9995), QStringLiteral("9.99 s"));
    EXPECT_EQ(RunInfoMapping::durationLabel(999), QStringLiteral("999 ms"));
    // Unspecified has a label of its own, so a timing without a decision still shows readable
    // text.
    EXPECT_EQ(RunInfoMapping::restartDecisionLabel(RunRestartRecoveryDecision::unspecified),
        QStringLiteral("不适用"));
    EXPECT_EQ(RunInfoMapping::restartDecisionLabel(RunRestartRecoveryDecision::interruptedUnsafeToReplay),
        QStringLiteral("不可安全重放，已中断"));
}

} // namespace
} // namespace tolvane
