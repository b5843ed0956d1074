// The engine against the fake node agent over mutual TLS: a run started through a lost reply,
// watched through a drop and a gap to its end; the light watcher; and what happens without a
// channel.

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_control_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_watch_service.h"

#include "tests/features/chat/engine/watched_run_recorder.h"
#include "tests/features/llm/fake_agent_channel.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

#include "core/grpc/pending_value.h"

#include "testing/fake_clock/drive_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/run_event_scripts.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using test::runEvents;
using test::scriptOf;
using test::snapshotFrames;
using test::UnaryReply;

// Stands for the transport failing, whether a reply is lost or a stream drops. These tests use it
// both where the engine is to try again and where it is to give up.
grpc::Status unavailable()
{
    return grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw text");
}

// Listens until the stream closes; the rendering of what it delivered.
template <class T, class Render>
QCoro::Task<void> drain(EventStream<T> events, Render render)
{
    // Shared between this coroutine and the onDone handler, so the flag lives as long as either
    // needs it.
    auto closed = std::make_shared<PendingValue<bool>>();
    // The subscription is a local of the coroutine and so lasts until the await below is over. An
    // error does not end the wait, only onDone does, so a stream that reports a drop and carries
    // on is followed to its close. The callback gets events and exception pointers alike, which is
    // why the callers pass generic lambdas that branch on the type.
    auto subscription = events.listen({
        .onEvent = [render](const T& event) { render(event); },
        .onError = [render](std::exception_ptr error) { render(error); },
        .onDone = [closed] { closed->set(true); },
    });
    co_await PendingValue<bool>::Awaiter(closed);
}

// Runs the engine against one fake run service under a fake clock, so the waits between attempts
// can be read as exact milliseconds. SetUp starts the server but leaves the channel unconnected: a
// test that wants a channel calls connectTo itself, and one that leaves it out exercises the
// engine without a channel.
class LLMGrpcServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&runs);
        server.start();
    }

    // The lookup reply for a run that did start. It repeats the request id and the thread of
    // typedStart(), which is what the engine has to go by when the reply to the start is lost.
    llm::GetRunResponse found(const std::string& requestId)
    {
        llm::GetRunResponse reply;
        reply.set_success(true);
        reply.mutable_run()->set_run_id("run-1");
        reply.mutable_run()->set_request_id(requestId);
        reply.mutable_run()->set_thread_id("thread-1");
        return reply;
    }

    // Fixes the request id so that the lookup after a lost reply can be checked against a known
    // value.
    RunStart typedStart() const
    {
        RunStart start;
        start.threadId = "thread-1";
        start.message = "hello";
        start.requestId = "req-1";
        return start;
    }

    ScopedFakeClock clock;
    test::FakeRunService runs;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    LLMGrpcService service{channels};
};

// Start: the reply is lost, the first lookup comes back empty and the second finds run-1. Watch:
// events 1 and 2, then a drop; event 4 arrives where 3 was due, so a snapshot through 4 fills the
// gap; the last stream brings 5, the end.
TEST_F(LLMGrpcServiceTest, RunStartedThroughALostReplyIsWatchedThroughADropAndAGapToItsEnd)
{
    channels.connectTo(server);
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::failure(unavailable()));
    // A default reply has its success flag unset and names no run; the engine is expected to look
    // again instead of failing the start.
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(llm::GetRunResponse()));
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(found("req-1")));
    runs.watchRun.push(scriptOf(runEvents({1, 2}), unavailable()));
    runs.watchRun.push(scriptOf(runEvents({4})));
    runs.watchRun.push(scriptOf(runEvents({5}, 5)));
    runs.runSnapshot.push(scriptOf(snapshotFrames(4)));

    std::vector<RunSkillSecretInput> secrets{{"skill", "dep", "sha", "s3cret"}};
    auto session = driveTask(clock, service.control().startRunStream(typedStart(), secrets));
    EXPECT_EQ(session.runId, "run-1");
    EXPECT_FALSE(service.control().pendingRunStart("thread-1"));
    // The caller's own vector is wiped in place: the six characters of "s3cret" become six zero
    // bytes, the length unchanged. The next check shows that the wipe came after the value had
    // gone into the request.
    EXPECT_EQ(secrets[0].value, std::string(6, '\0'));
    EXPECT_EQ(runs.startRequests().at(0).skill_secret_inputs(0).value(), "s3cret");
    const auto lookups = runs.getRunRequests();
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_EQ(lookups[1].request_id(), "req-1");
    EXPECT_EQ(lookups[1].thread_id(), "thread-1");
    // The run id was in the lost reply, so the lookup can name only the request and the thread.
    EXPECT_TRUE(lookups[1].run_id().empty());
    // The lost start and its two lookups take 200 ms of fake time together. The check at the end
    // of the test reads 400: the drop in the stream costs another 200 ms and the gap none.
    EXPECT_EQ(clock.nowMs(), 200);

    Recorder recorder;
    // An if constexpr is needed here: the lambda is instantiated for both events and exception
    // pointers, and each branch compiles only for its own type.
    driveTask(clock, drain(std::move(session.events), [&recorder](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::exception_ptr>)
            recorder.fail(item);
        else
            recorder.add(item);
    }));
    // The snapshot stands in for the events 3 and 4 together: 4, the event that revealed the gap,
    // is not delivered a second time on its own.
    EXPECT_EQ(recorder.text, "1,2,drop,[1 2 3 4],c");
    std::vector<std::int64_t> afters;
    for (const auto& request : runs.watchRequests())
        afters.push_back(request.after_sequence());
    // Where each watch resumes: 0 at the start, 2 as the last event before the drop, and 4 as the
    // sequence the snapshot covered.
    EXPECT_EQ(afters, (std::vector<std::int64_t>{0, 2, 4}));
    EXPECT_EQ(clock.nowMs(), 400);
}

// No connectTo here, so the calls fail for want of a channel. The secrets must be wiped on this
// path too, and no pending start may stay behind for the thread.
TEST_F(LLMGrpcServiceTest, WithoutAChannelNothingIsSentAndSecretsAreStillWiped)
{
    std::vector<RunSkillSecretInput> secrets{{"skill", "dep", "sha", "s3cret"}};
    EXPECT_THROW(driveTask(clock, service.control().startRunStream(typedStart(), secrets)),
        ChannelNotInitializedError);
    EXPECT_EQ(secrets[0].value, std::string(6, '\0'));
    EXPECT_FALSE(service.control().pendingRunStart("thread-1"));
    // Without driveTask: the error is thrown by the call itself, before there is a stream to
    // listen to. The calls driven as tasks throw when they are run.
    EXPECT_THROW(service.control().resumeRunStream("run-1"), ChannelNotInitializedError);
    EXPECT_THROW(driveTask(clock, service.approvals().listPendingRunApprovals("p")), ChannelNotInitializedError);
    EXPECT_TRUE(runs.startRequests().empty());
}

TEST_F(LLMGrpcServiceTest, ABlankRunIdIsRefusedBeforeAnyCall)
{
    // Connected on purpose, so that the refusals below can come only from the blank ids and not
    // from a missing channel.
    channels.connectTo(server);
    EXPECT_THROW(service.control().resumeRunStream("  "), LlmRequestError);
    std::vector<RunSkillSecretInput> none;
    EXPECT_THROW(driveTask(clock, service.control().regenerateRunStream("req", none, " ", "thread-1", "hi")),
        LlmRequestError);
    EXPECT_TRUE(runs.startRequests().empty());
}

// Writes a signal as its sequence followed by its flags, always in the order w, r, c. A plain
// event 4 reads "4", a resynchronisation at 3 reads "3r" and the terminal event 5 reads "5c".
std::string rendered(const RunWatchSignal& signal)
{
    std::string text = std::to_string(signal.sequence);
    if (signal.workspaceChanged)
        text += "w";
    if (signal.resynchronized)
        text += "r";
    if (signal.terminal)
        text += "c";
    return text;
}

TEST_F(LLMGrpcServiceTest, LightWatcherSignalsAGapAsOneResynchronisationAndRetriesADrop)
{
    channels.connectTo(server);
    auto toolCall = test::runEvent(1);
    toolCall.set_type(llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED);
    // Event 3 follows event 1, so 2 is missing. The snapshot through 3 covers both, and the
    // watcher sends one signal, "3r", in place of one for each event.
    runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{toolCall, test::runEvent(3)}));
    runs.runSnapshot.push(scriptOf(snapshotFrames(3)));
    runs.watchRun.push(scriptOf(runEvents({4}), unavailable()));
    // Event 4 comes again although the watch resumes after 4. The expected text has it once, so a
    // repeated event must not be signalled twice.
    runs.watchRun.push(scriptOf(runEvents({4, 5}, 5)));

    std::string seen;
    driveTask(clock, drain(service.watch().watchRun("run-1"), [&seen](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::exception_ptr>)
            seen += "error";
        else
            seen += (seen.empty() ? "" : ",") + rendered(item);
    }));
    // An error handed to the listener would show up as "error" in this text, so it also proves
    // that the drop was retried without a word to the listener.
    EXPECT_EQ(seen, "1w,3r,4,5c");
    std::vector<std::int64_t> afters;
    for (const auto& request : runs.watchRequests())
        afters.push_back(request.after_sequence());
    EXPECT_EQ(afters, (std::vector<std::int64_t>{0, 3, 4}));
    EXPECT_EQ(clock.nowMs(), 200);
}

TEST_F(LLMGrpcServiceTest, LightWatcherEndsWithTheStateErrorOfABadRouteChange)
{
    channels.connectTo(server);
    // The event names run-2 while the watch below is for run-1; that mismatch is what the watcher
    // has to refuse.
    auto routes = test::runEvent(1, false, "run-2");
    routes.set_type(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED);
    routes.mutable_execution_routes_changed()->set_operation_id("0f8fad5b-d9cb-469f-a165-70867728950e");
    routes.mutable_execution_routes_changed()->set_receipt_revision(1);
    runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{routes}));

    std::string failure;
    // drain returns only when the stream closes, so the test also needs the watch to end after the
    // error, not just to report it.
    driveTask(clock, drain(service.watch().watchRun("run-1"), [&failure](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::exception_ptr>) {
            try {
                std::rethrow_exception(item);
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
    }));
    EXPECT_EQ(failure, "Execution route invalidation authority mismatch");
}

// The request id belongs to the resolution, not to the text typed: answering again with "two" in
// place of "one" sends the new text under the first id, although the first answer succeeded. The
// reject is another decision and goes out under an id of its own.
TEST_F(LLMGrpcServiceTest, ResentResolutionRepeatsItsRequestIdAndATransportFailureIsPublic)
{
    channels.connectTo(server);
    llm::ResolveRunApprovalResponse resolved;
    resolved.set_success(true);
    resolved.mutable_approval()->set_approval_id("appr-1");
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::success(resolved));
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::success(resolved));
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::failure(unavailable()));
    auto& approvals = service.approvals();
    const std::vector<RunApprovalAnswerInput> answers{{"q", RunSecretInputValue{"one"}}};
    const std::vector<RunApprovalAnswerInput> retyped{{"q", RunSecretInputValue{"two"}}};

    EXPECT_EQ(driveTask(clock, approvals.resolveRunApproval("appr-1", RunApprovalDecision::answer, "p", "r",
                  answers)).approvalId, QStringLiteral("appr-1"));
    driveTask(clock, approvals.resolveRunApproval("appr-1", RunApprovalDecision::answer, "p", "r", retyped));
    // The transport's status must not reach the caller as it is; it arrives as a
    // GrpcPublicFailure.
    EXPECT_THROW(driveTask(clock, approvals.resolveRunApproval("appr-1", RunApprovalDecision::reject, "p", "r")),
        GrpcPublicFailure);

    const auto sent = runs.resolveApprovalRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].request_id(), sent[1].request_id());
    EXPECT_EQ(sent[1].answers(0).value().text(), "two");
    EXPECT_NE(sent[2].request_id(), sent[0].request_id());
}

TEST_F(LLMGrpcServiceTest, PendingApprovalsComeInReplyOrderAndARefusalIsTheCommonFailure)
{
    channels.connectTo(server);
    llm::ListPendingRunApprovalsResponse listed;
    listed.set_success(true);
    // Listed as "b" before "a", so that a result sorted by id would fail the check.
    listed.add_approvals()->set_approval_id("b");
    listed.add_approvals()->set_approval_id("a");
    runs.pendingApprovals.push(UnaryReply<llm::ListPendingRunApprovalsResponse>::success(listed));
    // The call itself succeeds here, but the default reply leaves its success flag false. That is
    // a refusal by the node agent, and it has another error type than a failed transport.
    runs.pendingApprovals.push(UnaryReply<llm::ListPendingRunApprovalsResponse>::success({}));

    const auto approvals = driveTask(clock, service.approvals().listPendingRunApprovals("p"));
    ASSERT_EQ(approvals.size(), 2u);
    EXPECT_EQ(approvals[0].approvalId, QStringLiteral("b"));
    EXPECT_THROW(driveTask(clock, service.approvals().listPendingRunApprovals("p")), CommonPublicFailure);
}

TEST_F(LLMGrpcServiceTest, TheNextCallUsesAReplacedChannel)
{
    test::FakeRunService otherRuns;
    test::FakeNodeAgentServer other;
    other.addService(&otherRuns);
    other.start();
    llm::CancelRunResponse cancelled;
    cancelled.set_success(true);
    // The first agent accepts and the second refuses, so each result tells which one answered: the
    // first cancel would throw if it had gone to the second agent. The service object stays the
    // same throughout, so it must look up the channel for each call.
    runs.cancelRun.push(UnaryReply<llm::CancelRunResponse>::success(cancelled));
    otherRuns.cancelRun.push(UnaryReply<llm::CancelRunResponse>::success({}));

    channels.connectTo(server);
    driveTask(clock, service.control().cancelRun("run-1"));
    channels.connectTo(other);
    // The other node agent refuses: its answer shows that it was asked.
    EXPECT_THROW(driveTask(clock, service.control().cancelRun("run-1")), CommonPublicFailure);
}

TEST_F(LLMGrpcServiceTest, UploadArgumentsAreCheckedBeforeAnyCall)
{
    channels.connectTo(server);
    auto& control = service.control();
    // Puts the arguments in an order that suits the cases below, project first and size last, and
    // fixes the kind and the type. The file in the path is not created by the test, as the
    // arguments are to be refused first.
    auto upload = [&](std::string project, std::string name, QString path, std::int64_t size) {
        return driveTask(clock, control.uploadRunAttachment(llm::ATTACHMENT_KIND_FILE, "text/plain",
            std::move(name), std::move(path), std::move(project), size));
    };
    EXPECT_THROW(upload(" ", "a.txt", "/tmp/a.txt", 3), LlmRequestError);
    // A plain try instead of EXPECT_THROW, because the message is checked too. FAIL is reached
    // only when the upload throws nothing.
    try {
        upload("p", "a.txt", "/tmp/a.txt", 0);
        FAIL() << "an empty upload was sent";
    } catch (const LlmRequestError& error) {
        EXPECT_STREQ(error.what(), "Attachment path, name and positive size are required");
    }
    EXPECT_THROW(upload("p", "", "/tmp/a.txt", 3), LlmRequestError);
    EXPECT_TRUE(runs.uploadFrames().empty());
}

// Six scripts make one first watch and five retries. None of them delivers an event, so the drops
// count as being in a row, and the sixth is passed on as the error.
TEST_F(LLMGrpcServiceTest, LightWatcherGivesUpAfterFiveDropsInARow)
{
    channels.connectTo(server);
    for (int drop = 0; drop < 6; ++drop)
        runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{}, unavailable()));

    bool publicFailure = false;
    driveTask(clock, drain(service.watch().watchRun("run-1"), [&publicFailure](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::exception_ptr>) {
            try {
                // Rethrown to learn its type: an error of another kind falls into the catch-all
                // and leaves the flag false, which fails the check below.
                std::rethrow_exception(item);
            } catch (const GrpcPublicFailure&) {
                publicFailure = true;
            } catch (...) {
            }
        }
    }));
    EXPECT_TRUE(publicFailure);
    EXPECT_EQ(runs.watchRequests().size(), 6u);
    // 200 + 400 + 600 + 800 + 1000 ms.
    EXPECT_EQ(clock.nowMs(), 3000);
}

// The outcome is either the sequence the check returned, written as text, or the message of the
// error it threw. The name doubles as the suffix of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct SnapshotCheckCase {
    const char* name;
    std::vector<llm::RunSnapshotFrame> frames;
    std::string outcome;
};

// GoogleTest finds this through the argument's namespace and prints the case by its name, not as a
// dump of its bytes.
void PrintTo(const SnapshotCheckCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

std::vector<SnapshotCheckCase> snapshotCheckCases()
{
    // Takes the frames by value, so it extends a copy and the caller's script stays as it was.
    auto withEvent = [](std::vector<llm::RunSnapshotFrame> frames, std::int64_t sequence) {
        *frames.emplace_back().mutable_event() = test::runEvent(sequence);
        return frames;
    };
    auto twoHeaders = snapshotFrames(1);
    // Frame 0 is the header, repeated here after the events. Pushing an element of the same vector
    // is sound, as push_back copes with a reference into its own storage.
    twoHeaders.push_back(twoHeaders[0]);
    std::vector<llm::RunSnapshotFrame> eventFirst;
    *eventFirst.emplace_back().mutable_event() = test::runEvent(1);
    // In "skipped" the header announces 3 but only event 1 follows before event 3 is added, so 2
    // was expected. In "short" the events 1 and 2 come and the stream then ends, which leaves 2 of
    // 3 replayed.
    return {
        {"complete", snapshotFrames(3), "3"},
        {"eventFirst", eventFirst, "Run snapshot frame 顺序无效"},
        {"twoHeaders", twoHeaders, "Run snapshot 包含重复 header"},
        {"skipped", withEvent(snapshotFrames(3, 1), 3), "Run snapshot 序列不连续: expected=2, actual=3, through=3"},
        {"short", snapshotFrames(3, 2), "Run snapshot 不完整: replayed=2, through=3"},
    };
}

// Inherits the engine's fixture, so each case gets its own clock, server and service.
class SnapshotCheckTest : public LLMGrpcServiceTest, public ::testing::WithParamInterface<SnapshotCheckCase> {};

TEST_P(SnapshotCheckTest, CoversItsSequenceOrNamesTheFault)
{
    channels.connectTo(server);
    runs.runSnapshot.push(scriptOf(GetParam().frames));
    std::string outcome;
    try {
        // Success and failure end in the same string, so one comparison serves all cases. Only an
        // LlmReplyError is caught: another type escapes and fails the test.
        outcome = std::to_string(driveTask(clock, service.watch().validateRunSnapshot("run-1")));
    } catch (const LlmReplyError& error) {
        outcome = error.what();
    }
    EXPECT_EQ(outcome, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Snapshots, SnapshotCheckTest, ::testing::ValuesIn(snapshotCheckCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvane
