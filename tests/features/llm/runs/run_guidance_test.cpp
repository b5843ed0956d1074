// Guidance of runs and sub-agents, which sub-agent actions are offered, and artifact locations.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_artifact_paths.h"
#include "features/llm/data/runs/run_guidance_requests.h"
#include "features/llm/data/runs/run_sub_agent_rules.h"
#include "features/llm/data/runs/run_tool_call_reading.h"

#include "tests/features/llm/runs/runs_service_fixture.h"

#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

using testing::waitForTask;
using namespace RunSubAgentRules;

// Both ids are always set, because a sub-agent without its own id is offered no action, whatever
// its status. Tests that need that case clear the id afterwards.
llm::RunSubAgent subAgent(llm::RunSubAgentStatus status, const char* activity = "", const char* summary = "")
{
    llm::RunSubAgent agent;
    agent.set_run_id("run-1");
    agent.set_sub_agent_id("sa-1");
    agent.set_status(status);
    agent.set_last_activity(activity);
    agent.set_summary(summary);
    return agent;
}

TEST(RunSubAgentRules, ProgressLineAndOfferedActions)
{
    // The status says nothing here, so the flag alone has to make the sub-agent active.
    auto backgroundedFlag = subAgent(llm::RUN_SUB_AGENT_STATUS_UNSPECIFIED);
    backgroundedFlag.set_backgrounded(true);
    // The opposite case: a final status wins over the flag, so a completed sub-agent is inactive
    // even if it ran in the background.
    auto finishedInBackground = subAgent(llm::RUN_SUB_AGENT_STATUS_COMPLETED, "", " done ");
    finishedInBackground.set_backgrounded(true);
    // It is running, but without an id no request could name it, so it counts as inactive.
    auto unknown = subAgent(llm::RUN_SUB_AGENT_STATUS_RUNNING);
    unknown.clear_sub_agent_id();

    // An active sub-agent shows its trimmed last activity, or its summary when the activity is
    // blank: "  " and " sum " give "sum". A finished one shows only its summary, so FAILED with
    // "last step" and no summary gives an empty text.
    const struct {
        llm::RunSubAgent agent;
        // Two kinds of nothing are kept apart: nullopt when there is no progress line to show, and
        // an empty string for a finished sub-agent without a summary.
        std::optional<QString> progress;
        bool active;
    } cases[] = {
        {subAgent(llm::RUN_SUB_AGENT_STATUS_RUNNING, " reading ", "sum"), QStringLiteral("reading"), true},
        {subAgent(llm::RUN_SUB_AGENT_STATUS_PENDING, "  ", " sum "), QStringLiteral("sum"), true},
        {subAgent(llm::RUN_SUB_AGENT_STATUS_BACKGROUNDED), std::nullopt, true},
        {backgroundedFlag, std::nullopt, true},
        {subAgent(llm::RUN_SUB_AGENT_STATUS_UNSPECIFIED), std::nullopt, false},
        {finishedInBackground, QStringLiteral("done"), false},
        {subAgent(llm::RUN_SUB_AGENT_STATUS_FAILED, "last step", ""), QString(), false},
        {subAgent(llm::RUN_SUB_AGENT_STATUS_CANCELLED), QString(), false},
        {unknown, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The rows have no names, so a failed check prints the message it was made for.
        SCOPED_TRACE(c.agent.ShortDebugString());
        EXPECT_EQ(progressText(c.agent), c.progress);
        EXPECT_EQ(isActive(c.agent), c.active);
        // Interrupting depends on activity alone.
        EXPECT_EQ(canInterrupt(c.agent), c.active);
        // Guiding also needs a known sequence of the run: 3 is enough, while 0 and nullopt refuse
        // even an active sub-agent.
        EXPECT_EQ(canGuide(c.agent, 3), c.active);
        EXPECT_FALSE(canGuide(c.agent, 0));
        EXPECT_FALSE(canGuide(c.agent, std::nullopt));
    }
}

TEST(RunGuidanceRequests, SendsOnlyTextAttachmentsOrAStop)
{
    const std::vector<llm::Attachment> none;
    // One default attachment. It counts by being there, although nothing in it is filled.
    const std::vector<llm::Attachment> one(1);
    EXPECT_FALSE(RunGuidanceRequests::hasSomethingToSend(" \n", none, llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY));
    EXPECT_TRUE(RunGuidanceRequests::hasSomethingToSend("", one, llm::RUN_GUIDANCE_MODE_QUEUE_NEXT_RUN));
    // A stop carries its meaning in the mode, so it may go out with neither text nor attachments.
    EXPECT_TRUE(RunGuidanceRequests::hasSomethingToSend("", none, llm::RUN_GUIDANCE_MODE_STOP_AFTER_CURRENT_STEP));

    llm::Run run;
    run.set_run_id("run-1");
    run.set_version(4);
    // The blank text passes because of the stop mode and is trimmed to an empty content.
    const auto stop = RunGuidanceRequests::guideRun(run, 12, "  ", {}, llm::RUN_GUIDANCE_MODE_STOP_AFTER_CURRENT_STEP);
    EXPECT_EQ(stop.expected_run_id(), "run-1");
    // The sequence comes from the argument, while the run id and the version are read from the
    // run.
    EXPECT_EQ(stop.expected_sequence(), 12);
    EXPECT_EQ(stop.expected_run_version(), 4);
    EXPECT_EQ(stop.content(), "");
    const auto again = RunGuidanceRequests::guideRun(run, 12, " go ", {}, llm::RUN_GUIDANCE_MODE_AFTER_CURRENT_STEP);
    EXPECT_EQ(again.content(), "go");
    // Every call here makes a new request id, even for the same run and sequence. Ids that survive
    // a retry are the work of RunSubAgentRequestIds.
    EXPECT_NE(again.request_id(), stop.request_id());
    EXPECT_THROW(RunGuidanceRequests::guideRun(run, 12, "", {}, llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY),
        LlmRequestError);
    // An unspecified mode is refused although there is text to send.
    EXPECT_THROW(RunGuidanceRequests::guideRun(run, 12, "x", {}, llm::RUN_GUIDANCE_MODE_UNSPECIFIED),
        LlmRequestError);

    EXPECT_EQ(RunGuidanceRequests::composerContent(" hi ", true), QStringLiteral("hi"));
    // With the flag set, blank text still gives a content that is not empty. The test leaves the
    // wording open.
    EXPECT_FALSE(RunGuidanceRequests::composerContent("  ", true).isEmpty());
}

TEST(RunSubAgentRequestIds, ARetryRepeatsTheIdUntilASuccess)
{
    // Keeps the id of an action until its success is reported, so a repeated attempt goes out
    // under the same id. Guidance and interrupts are tracked apart, and so are different
    // sub-agents.
    RunSubAgentRequestIds ids;
    const auto first = ids.guidanceRequest("run-1", "sa-1", 2, " focus ");
    EXPECT_EQ(first.content(), "focus");
    // The text differs from the first call only in its outer spaces, which are trimmed, so this is
    // a retry and not new guidance.
    EXPECT_EQ(ids.guidanceRequest("run-1", "sa-1", 2, "focus").request_id(), first.request_id());
    EXPECT_NE(ids.guidanceRequest("run-1", "sa-2", 2, "focus").request_id(), first.request_id());
    const auto interrupt = ids.interruptRequest("run-1", "sa-1");
    EXPECT_NE(interrupt.request_id(), first.request_id());

    // Drops the guidance id only. The next guidance gets a fresh id even with the same text, while
    // the interrupt that is still open keeps its own.
    ids.guidanceSucceeded("run-1", "sa-1");
    EXPECT_NE(ids.guidanceRequest("run-1", "sa-1", 2, "focus").request_id(), first.request_id());
    EXPECT_EQ(ids.interruptRequest("run-1", "sa-1").request_id(), interrupt.request_id());
    ids.interruptSucceeded("run-1", "sa-1");
    EXPECT_NE(ids.interruptRequest("run-1", "sa-1").request_id(), interrupt.request_id());

    // Refused before an id matters: a sequence of 0, a missing sub-agent id, and a text that is
    // blank after trimming.
    EXPECT_THROW(ids.guidanceRequest("run-1", "sa-1", 0, "x"), LlmRequestError);
    EXPECT_THROW(ids.guidanceRequest("run-1", "", 2, "x"), LlmRequestError);
    EXPECT_THROW(ids.guidanceRequest("run-1", "sa-1", 2, " "), LlmRequestError);
}

TEST(RunArtifactPaths, RecordedPathIsOnlyTheFirstNonEmpty)
{
    llm::RunArtifact artifact;
    // The plain path is set from the start but loses to the draft path, which in turn gives way to
    // abs_path once that is set.
    artifact.set_path("rel/a.md");
    artifact.set_draft_abs_path("/tmp/draft.md");
    EXPECT_EQ(RunArtifactPaths::recordedPath(artifact), QStringLiteral("/tmp/draft.md"));
    artifact.set_abs_path("/w/a.md");
    EXPECT_EQ(RunArtifactPaths::recordedPath(artifact), QStringLiteral("/w/a.md"));
    // With no path recorded the answer is an empty string and not an error.
    EXPECT_EQ(RunArtifactPaths::recordedPath(llm::RunArtifact()), QString());
}

TEST(RunToolCallReading, ResultKeepsItsTruncationAndFailureIsMapped)
{
    llm::RunToolCall call;
    // Reading a call that has neither part must give empty optionals, not default values that
    // would look like an empty result.
    EXPECT_FALSE(RunToolCallReading::result(call));
    EXPECT_FALSE(RunToolCallReading::failure(call));

    // Only the stderr of the terminal result is filled, and it has to show up as the result text.
    call.mutable_result()->mutable_terminal()->mutable_stderr()->set_text("denied");
    call.mutable_result()->set_truncated(true);
    // 1048576 bytes, although the text kept is the six characters of "denied". The size is passed
    // on as reported and not counted from the text.
    call.mutable_result()->set_original_bytes(1 << 20);
    // A call may carry a result and a failure at the same time, and each is read without regard to
    // the other.
    call.mutable_failure()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    call.mutable_failure()->set_message("raw text");
    const auto result = RunToolCallReading::result(call);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, QStringLiteral("denied"));
    EXPECT_TRUE(result->truncated);
    EXPECT_EQ(result->originalBytes, 1u << 20);
    const auto failure = RunToolCallReading::failure(call);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, CommonPublicFailureKind::notFound);
    // The agent's own message must not leak into the text meant for the user; only the mapped kind
    // decides it.
    EXPECT_FALSE(failure->safeFallbackMessage().contains(QStringLiteral("raw text")));
}

llm::GetRunResponse runReply(std::int64_t version)
{
    llm::GetRunResponse reply;
    reply.set_success(true);
    reply.mutable_run()->set_run_id("run-1");
    reply.mutable_run()->set_version(version);
    return reply;
}

// The events stay blank because two things matter to the paging: how many there are, which decides
// whether another page is read, and the sequence given for the next page.
llm::ListRunEventsResponse eventPage(int events, std::int64_t next)
{
    llm::ListRunEventsResponse page;
    page.set_success(true);
    for (int i = 0; i < events; ++i)
        page.add_events();
    page.set_next_after_sequence(next);
    return page;
}

// A guidance id makes the reply complete. Without the guidance, success alone is treated as a
// failure.
llm::GuideRunResponse recorded(const char* guidanceId)
{
    llm::GuideRunResponse reply;
    reply.set_success(true);
    reply.mutable_guidance()->set_guidance_id(guidanceId);
    return reply;
}

TEST_F(RunsServiceTest, GuidanceCarriesTheNewestSequenceAndTheRunVersion)
{
    // The service reads the run for its version, then pages through the events for the newest
    // sequence, and sends the guidance last, carrying both.
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(runReply(7)));
    // 500 events are a full page, so a second one is asked for. Its 3 events end the paging at
    // sequence 503.
    runs.listRunEvents.push(UnaryReply<llm::ListRunEventsResponse>::success(eventPage(500, 500)));
    runs.listRunEvents.push(UnaryReply<llm::ListRunEventsResponse>::success(eventPage(3, 503)));
    runs.guideRun.push(UnaryReply<llm::GuideRunResponse>::success(recorded("g1")));

    const auto guidance = waitForTask(service.submitRunGuidance("run-1", " slower ", {},
        llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY));

    EXPECT_EQ(guidance.guidance_id(), "g1");
    const auto sent = runs.guideRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].expected_sequence(), 503);
    EXPECT_EQ(sent[0].expected_run_version(), 7);
    EXPECT_EQ(sent[0].content(), "slower");
    EXPECT_EQ(server.callsTo("/brivanta.facade.llm.RunService/ListRunEvents").size(), 2u);
}

TEST_F(RunsServiceTest, GuidanceFailuresAreMapped)
{
    // The run cannot be read: nothing is sent.
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(
        refused<llm::GetRunResponse>(brivanta::client::common::ERROR_CODE_NOT_FOUND)));
    EXPECT_THROW(waitForTask(service.submitRunGuidance("run-1", "x", {}, llm::RUN_GUIDANCE_MODE_QUEUE_NEXT_RUN)),
        CommonPublicFailure);
    // The failed read stops everything that follows, so no guidance goes out with a made-up
    // version.
    EXPECT_TRUE(runs.guideRequests().empty());

    // Accepted without the recorded guidance: a failure.
    runs.getRun.setFallback(UnaryReply<llm::GetRunResponse>::success(runReply(1)));
    // A fallback answers every call that has no pushed reply. It suits the two submissions below,
    // which both read the run and its events first.
    runs.listRunEvents.setFallback(UnaryReply<llm::ListRunEventsResponse>::success(eventPage(0, 0)));
    llm::GuideRunResponse bare;
    bare.set_success(true);
    runs.guideRun.push(UnaryReply<llm::GuideRunResponse>::success(bare));
    EXPECT_THROW(waitForTask(service.submitRunGuidance("run-1", "x", {}, llm::RUN_GUIDANCE_MODE_QUEUE_NEXT_RUN)),
        CommonPublicFailure);

    // Unlike startRun, this call maps the transport status to a public failure kind.
    runs.guideRun.push(UnaryReply<llm::GuideRunResponse>::failure(unavailable()));
    try {
        waitForTask(service.submitRunGuidance("run-1", "x", {}, llm::RUN_GUIDANCE_MODE_QUEUE_NEXT_RUN));
        FAIL() << "a failed call was accepted";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::connection);
    }
}

TEST_F(RunsServiceTest, SubAgentCallsKeepTheirIdAcrossAFailure)
{
    RunSubAgentRequestIds ids;
    runs.guideRunSubAgent.push(UnaryReply<llm::GuideRunResponse>::failure(unavailable()));
    runs.guideRunSubAgent.push(UnaryReply<llm::GuideRunResponse>::success(recorded("g2")));
    // The failure is not reported to the id keeper, so the next request built from the same values
    // repeats the id.
    EXPECT_THROW(waitForTask(service.guideSubAgent(ids.guidanceRequest("run-1", "sa-1", 3, "x"))),
        GrpcPublicFailure);
    EXPECT_EQ(waitForTask(service.guideSubAgent(ids.guidanceRequest("run-1", "sa-1", 3, "x"))).guidance_id(), "g2");
    // The service gets finished requests and does not see the id keeper, so the caller has to
    // report the success itself, and only after the reply.
    ids.guidanceSucceeded("run-1", "sa-1");
    const auto sent = runs.subAgentGuideRequests();
    ASSERT_EQ(sent.size(), 2u);
    // The agent sees the same id twice and can tell a retry from a second guidance.
    EXPECT_EQ(sent[0].request_id(), sent[1].request_id());

    llm::InterruptRunSubAgentResponse noSubAgent;
    // Success without the sub-agent is a failure too, just like a start without a run.
    noSubAgent.set_success(true);
    runs.interruptRunSubAgent.push(UnaryReply<llm::InterruptRunSubAgentResponse>::success(noSubAgent));
    auto stopped = noSubAgent;
    stopped.mutable_sub_agent()->set_status(llm::RUN_SUB_AGENT_STATUS_CANCELLED);
    runs.interruptRunSubAgent.push(UnaryReply<llm::InterruptRunSubAgentResponse>::success(stopped));
    // The first interrupt fails and no success is reported, so the second one is built with the
    // same id.
    EXPECT_THROW(waitForTask(service.interruptSubAgent(ids.interruptRequest("run-1", "sa-1"))), CommonPublicFailure);
    EXPECT_EQ(waitForTask(service.interruptSubAgent(ids.interruptRequest("run-1", "sa-1"))).status(),
        llm::RUN_SUB_AGENT_STATUS_CANCELLED);

    llm::ListRunGuidanceResponse listed;
    listed.set_success(true);
    listed.add_guidance()->set_guidance_id("g1");
    runs.listRunGuidance.push(UnaryReply<llm::ListRunGuidanceResponse>::success(listed));
    EXPECT_EQ(waitForTask(service.runGuidance("run-1")).size(), 1u);
}

TEST_F(RunsServiceTest, AnArtifactOpensOnlyThroughItsCanonicalPath)
{
    QTemporaryDir dir;
    // Canonical from the start, because the temporary folder may lie behind a link and the
    // comparison below is exact.
    const QString real = QDir(dir.path()).canonicalPath();
    QFile file(real + "/a.md");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link leads to the very file that is accepted below, yet its path is refused: the reply
    // must name the canonical path itself.
    ASSERT_TRUE(QFile::link(real + "/a.md", real + "/link.md"));

    llm::ResolveRunArtifactAccessResponse resolved;
    resolved.set_success(true);
    resolved.set_canonical_path((real + "/a.md").toStdString());
    runs.artifactAccess.push(UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(resolved));
    auto throughLink = resolved;
    throughLink.set_canonical_path((real + "/link.md").toStdString());
    runs.artifactAccess.push(UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(throughLink));

    const auto location = waitForTask(service.resolveRunArtifactLocation("art-1"));
    // The location holds the file and the folder that contains it.
    EXPECT_EQ(location, (RunArtifactLocation{real + "/a.md", real}));
    EXPECT_THROW(waitForTask(service.resolveRunArtifactLocation("art-1")), LlmReplyError);
}

} // namespace
} // namespace tolvane
