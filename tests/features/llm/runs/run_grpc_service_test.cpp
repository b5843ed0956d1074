// The run service against the fake node agent: deadlines, accepted replies, mapped failures,
// secrets wiped after the call, and an attachment upload as a client stream.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_grpc_service.h"
#include "features/llm/data/runs/run_input_context.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;

// Each test scripts replies into the fake run service first, then makes a call through the real
// RunGrpcService and waits for it, and last reads what the fake and its server recorded. Replies
// are used up in the order they were pushed, so the pushes have to line up with the calls below
// them.
class RunServiceTest : public ::testing::Test {
protected:
    // The order matters: gRPC fixes a server's services when it is built, so the fake is added
    // before the start, and the channels are connected last, to a server that is already started.
    void SetUp() override
    {
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
    }

    // The smallest reply that counts as an accepted start: the success flag and a run id. Without
    // either of them startRun reports a failure.
    static llm::StartRunResponse startedRun(const char* runId)
    {
        llm::StartRunResponse response;
        response.set_success(true);
        response.mutable_run()->set_run_id(runId);
        return response;
    }

    // Members are destroyed in reverse order, so the service goes before the channels it was built
    // on, and the server goes before the fake service it was given by pointer.
    test::FakeRunService runs;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    // Constructed before SetUp runs, when the channels are not connected yet, so the service
    // cannot rely on a connection at construction time.
    RunGrpcService service{channels};
};

TEST_F(RunServiceTest, StartRunFollowsTheRunAndWipesTheSecrets)
{
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(startedRun("run-1")));
    // Not const, because startRun empties the secrets in the caller's own object.
    auto request = RunStartRequests::startRun({}, "req", RunInputContexts::typed());
    request.add_skill_secret_inputs()->set_value("secret");

    const auto response = waitForTask(service.startRun(request));

    EXPECT_EQ(response.run().run_id(), "run-1");
    // The entry stays in the list and only its value is emptied, so index 0 is still valid after
    // the call.
    EXPECT_EQ(request.skill_secret_inputs(0).value(), "");
    const auto sent = runs.startRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The fake received the real value, which proves that the wipe comes after the request was
    // sent. Wiping any earlier would start the run with an empty secret.
    EXPECT_EQ(sent[0].skill_secret_inputs(0).value(), "secret");
    const auto calls = server.callsTo("/brivanta.facade.llm.RunService/StartRun");
    ASSERT_EQ(calls.size(), 1u);
}

TEST_F(RunServiceTest, AReplyWithoutARunIsACommonFailure)
{
    // The flag says success but there is no run to follow, so the start must still end as a
    // failure.
    llm::StartRunResponse noRun;
    noRun.set_success(true);
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(noRun));
    // The success flag stays false and the reason is in the reply body. The gRPC status is still
    // OK here, so the failure has to be found by reading the reply.
    llm::StartRunResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(refused));

    auto request = RunStartRequests::startRun({}, "req", RunInputContexts::typed());
    EXPECT_THROW(waitForTask(service.startRun(request)), CommonPublicFailure);
    // A try block instead of EXPECT_THROW, because the kind of the failure is checked too. FAIL
    // returns from the test and throws nothing, so the handler cannot swallow it.
    try {
        waitForTask(service.startRun(request));
        FAIL() << "a refused start was accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound);
    }
}

TEST_F(RunServiceTest, ATransportFailurePassesItsStatusForTheStartRecovery)
{
    // This time the call itself fails. startRun lets the GrpcError through with its status, while
    // getRunSnapshot turns the same status into a GrpcPublicFailure: here the caller needs the
    // code to decide whether the run may exist.
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw text")));
    auto request = RunStartRequests::startRun({}, "req", RunInputContexts::typed());
    request.add_skill_secret_inputs()->set_value("secret");
    try {
        waitForTask(service.startRun(request));
        FAIL() << "a failed start was accepted";
    } catch (const GrpcError& failure) {
        EXPECT_EQ(failure.status.error_code(), grpc::StatusCode::UNAVAILABLE);
    }
    // The secrets are emptied on the failure path as well, not only after a reply.
    EXPECT_EQ(request.skill_secret_inputs(0).value(), "");
    // UNAVAILABLE leaves open whether the agent got the request, so the start has to be looked up.
    // INVALID_ARGUMENT means it was rejected, and there is nothing to recover.
    EXPECT_TRUE(RunGrpcService::mayHaveStarted(grpc::StatusCode::UNAVAILABLE));
    EXPECT_FALSE(RunGrpcService::mayHaveStarted(grpc::StatusCode::INVALID_ARGUMENT));
}

TEST_F(RunServiceTest, AnUnsettlingAnswerLeavesTheStartPending)
{
    // Both answers say that the start was prevented, but this one names another request id, so it
    // settles nothing about "req".
    llm::ResolveRunStartResponse other;
    other.set_request_id("other");
    other.set_thread_id("t");
    other.set_prevented(true);
    runs.resolveRunStart.push(UnaryReply<llm::ResolveRunStartResponse>::success(other));
    auto prevented = other;
    prevented.set_request_id("req");
    runs.resolveRunStart.push(UnaryReply<llm::ResolveRunStartResponse>::success(prevented));

    // No value means that the start is still pending. The second answer differs only in its
    // request id, and that alone makes it count.
    EXPECT_FALSE(waitForTask(service.resolveRunStart({"req", "t", ""})).has_value());
    EXPECT_TRUE(waitForTask(service.resolveRunStart({"req", "t", ""})).has_value());
}

TEST_F(RunServiceTest, UploadsAnAttachmentAsOneMetadataFrameAndItsChunks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 262145 is 256 KiB plus one byte, which the upload is expected to split into two chunks.
    file.write(QByteArray(262145, 'x'));
    // QFile buffers its writes, so the file is closed before the upload reads it from disk.
    // Otherwise the upload could find fewer bytes than the size it is given.
    file.close();
    llm::UploadRunAttachmentResponse stored;
    stored.set_success(true);
    stored.mutable_attachment()->set_name("a.bin");
    runs.upload.push(UnaryReply<llm::UploadRunAttachmentResponse>::success(stored));

    const auto attachment = waitForTask(service.uploadRunAttachment(
        {"project", "a.bin", llm::ATTACHMENT_KIND_FILE, "", path, 262145}));

    EXPECT_EQ(attachment.name(), "a.bin");
    const auto frames = runs.uploadFrames();
    // A fatal check, because the lines below index three frames: one with metadata and two with
    // data.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].has_metadata());
    // Only the sum is checked, so the test fixes the number of chunks and the total but not where
    // the split falls.
    EXPECT_EQ(frames[1].chunk().size() + frames[2].chunk().size(), 262145u);
}

TEST_F(RunServiceTest, AnEmptyAttachmentIsRefusedWithoutACall)
{
    // LlmRequestError marks a request that the app itself refuses. The empty call list then shows
    // that not even the metadata frame went out.
    EXPECT_THROW(waitForTask(service.uploadRunAttachment(
                     {"project", "a.bin", llm::ATTACHMENT_KIND_FILE, "", "/nonexistent", 0})),
        LlmRequestError);
    EXPECT_TRUE(server.calls().empty());
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(RunServiceTest, ListRunsReadsEveryPageAndFailsOnARepeatedToken)
{
    llm::ListRunsResponse first;
    first.set_success(true);
    first.add_runs()->set_run_id("r1");
    // A token asks for another page. The second reply has none, which ends the listing with two
    // runs.
    first.set_next_page_token("t");
    llm::ListRunsResponse last;
    last.set_success(true);
    last.add_runs()->set_run_id("r2");
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(first));
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(last));
    EXPECT_EQ(waitForTask(service.listRuns("thread")).size(), 2u);

    // The same page twice brings the token "t" back. Following it again could loop without end, so
    // the listing throws. The repeated run "r1" is not the reason: identical repeats are
    // tolerated.
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(first));
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(first));
    EXPECT_THROW(waitForTask(service.listRuns("thread")), LlmReplyError);
}

TEST_F(RunServiceTest, LatestSequencePagesWhileFull)
{
    llm::ListRunEventsResponse full;
    full.set_success(true);
    // A page with this many events counts as full and makes the service ask for the next one. The
    // page with a single event ends the loop.
    for (int i = 0; i < RunGrpcService::kRunEventPageSize; ++i)
        full.add_events();
    // The result comes from this field and not from the events, whose sequences are left unset:
    // 510 after the full page, then 511.
    full.set_next_after_sequence(510);
    llm::ListRunEventsResponse partial;
    partial.set_success(true);
    partial.add_events();
    partial.set_next_after_sequence(511);
    runs.listRunEvents.push(UnaryReply<llm::ListRunEventsResponse>::success(full));
    runs.listRunEvents.push(UnaryReply<llm::ListRunEventsResponse>::success(partial));
    EXPECT_EQ(waitForTask(service.latestRunEventSequence("run", 10)), 511);

    // An empty page leaves next_after_sequence at 0. The caller's own 7 must come back, so a run
    // without newer events never moves the sequence backwards.
    llm::ListRunEventsResponse empty;
    empty.set_success(true);
    runs.listRunEvents.push(UnaryReply<llm::ListRunEventsResponse>::success(empty));
    EXPECT_EQ(waitForTask(service.latestRunEventSequence("run", 7)), 7);
}

TEST_F(RunServiceTest, SnapshotStreamIsAssembledOrRefused)
{
    llm::RunSnapshotFrame head;
    // The header promises events up to sequence 1, so a whole stream holds exactly one event.
    head.mutable_header()->set_through_sequence(1);
    llm::RunSnapshotFrame one;
    one.mutable_event()->set_sequence(1);
    llm::RunSnapshotFrame three;
    three.mutable_event()->set_sequence(3);
    // One script for each call below: a whole stream, one whose event is 3 where 1 is due, and one
    // that breaks off after the header.
    runs.runSnapshot.push(test::StreamScript<llm::RunSnapshotFrame>().message(head).message(one).end());
    runs.runSnapshot.push(test::StreamScript<llm::RunSnapshotFrame>().message(head).message(three).end());
    runs.runSnapshot.push(test::StreamScript<llm::RunSnapshotFrame>().message(head).end(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));

    EXPECT_EQ(waitForTask(service.getRunSnapshot("run", 0)).events.size(), 1u);
    EXPECT_THROW(waitForTask(service.getRunSnapshot("run", 0)), LlmReplyError);
    // The broken stream is also one event short, yet the transport status decides the error type:
    // GrpcPublicFailure, not LlmReplyError.
    EXPECT_THROW(waitForTask(service.getRunSnapshot("run", 0)), GrpcPublicFailure);
}

TEST_F(RunServiceTest, FindStartedRunAcceptsOnlyTheMatchingRun)
{
    llm::GetRunResponse found;
    found.set_success(true);
    found.mutable_run()->set_run_id("run-1");
    found.mutable_run()->set_request_id("req");
    found.mutable_run()->set_thread_id("t");
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(found));
    // Same run and same request id, only the thread differs. A mismatch gives an empty result and
    // no exception.
    auto otherThread = found;
    otherThread.mutable_run()->set_thread_id("u");
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(otherThread));

    EXPECT_TRUE(waitForTask(service.findStartedRun({"req", "t", ""})).has_value());
    EXPECT_FALSE(waitForTask(service.findStartedRun({"req", "t", ""})).has_value());
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(RunServiceTest, ArtifactPathsAreUsedOnlyInCanonicalForm)
{
    QTemporaryDir dir;
    // The temporary folder may itself be reached through a link, so it is made canonical first.
    // Otherwise the valid path would be refused too.
    const QString real = QFileInfo(dir.path()).canonicalFilePath() + "/report.txt";
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString link = QFileInfo(dir.path()).canonicalFilePath() + "/link.txt";
    ASSERT_TRUE(QFile::link(real, link));

    auto reply = [](const QString& path) {
        llm::ResolveRunArtifactAccessResponse response;
        response.set_success(true);
        response.set_canonical_path(path.toStdString());
        return UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(response);
    };
    // The replies are used in this order. The last one is absolute but holds "..": for a folder
    // /tmp/q it would lead to /tmp/report.txt.
    runs.artifactAccess.push(reply(real));
    runs.artifactAccess.push(reply(link));
    runs.artifactAccess.push(reply("relative/report.txt"));
    runs.artifactAccess.push(reply(QFileInfo(dir.path()).canonicalFilePath() + "/../x/../report.txt"));

    const auto file_ = llm::RUN_ARTIFACT_ACCESS_TARGET_FILE;
    EXPECT_EQ(waitForTask(service.resolveRunArtifactAccess("a", file_)), real);
    EXPECT_THROW(waitForTask(service.resolveRunArtifactAccess("a", file_)), LlmReplyError);
    EXPECT_THROW(waitForTask(service.resolveRunArtifactAccess("a", file_)), LlmReplyError);
    EXPECT_THROW(waitForTask(service.resolveRunArtifactAccess("a", file_)), LlmReplyError);
    // A blank id is refused as a request error. No reply is queued for it, since the agent is not
    // to be asked.
    EXPECT_THROW(waitForTask(service.resolveRunArtifactAccess(" ", file_)), LlmRequestError);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(RunServiceTest, WatchRunDeliversEventsInOrder)
{
    llm::RunEvent first;
    first.set_sequence(4);
    llm::RunEvent second;
    second.set_sequence(5);
    runs.watchRun.push(test::StreamScript<llm::RunEvent>().message(first).message(second).end());

    std::vector<std::int64_t> sequences;
    bool finished = false;
    StreamHandlers<llm::RunEvent> handlers;
    // The handlers capture these locals by reference. They are declared before the watch, so the
    // watch is destroyed first.
    handlers.onMessage = [&](const llm::RunEvent& event) { sequences.push_back(event.sequence()); };
    handlers.onFinished = [&](const CallStatus& end) { finished = end.ok(); };
    auto watch = service.watchRun("run-1", 3, std::move(handlers));

    // The stream reports through callbacks, so the test pumps until the end arrives. A stream that
    // ends with an error leaves the flag false and fails here.
    ASSERT_TRUE(test::pumpUntil([&] { return finished; }));
    EXPECT_EQ(sequences, (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(server.callsTo("/brivanta.facade.llm.RunService/WatchRun").size(), 1u);
}

} // namespace
} // namespace tolvane
