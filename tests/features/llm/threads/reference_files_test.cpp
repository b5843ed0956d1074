// Files that chat messages refer to: which identities may be sent, what a resolution leads to,
// and the download stream read as progress.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/reference_file_download.h"
#include "features/llm/data/threads/reference_file_requests.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::StreamScript;
using test::UnaryReply;
namespace common = brivanta::client::common;

// One builder per kind of identity, each complete. This one carries a 32-byte hash and a size
// besides its two ids; the tests remove or blank a single part at a time.
llm::ReferenceFile localFile()
{
    llm::ReferenceFile file;
    file.set_file_name("a.pdf");
    auto* local = file.mutable_local();
    local->set_knowledge_base_id("kb");
    local->set_file_id("f");
    local->set_file_sha256(std::string(32, 'x'));
    local->set_size_bytes(10);
    return file;
}

// A share is found by peer, share id and a path given as segments. No file name is set, so the
// display name is not needed for a complete identity.
llm::ReferenceFile sharedFile()
{
    llm::ReferenceFile file;
    auto* shared = file.mutable_lan_shared();
    shared->set_peer_node_id("peer");
    shared->set_share_id("share");
    shared->add_path_segments("docs");
    shared->add_path_segments("a.pdf");
    return file;
}

// A file in another node's knowledge base, found by three ids and without a path, unlike a share.
llm::ReferenceFile lanFile()
{
    llm::ReferenceFile file;
    file.mutable_lan()->set_peer_node_id("peer");
    file.mutable_lan()->set_knowledge_base_id("kb");
    file.mutable_lan()->set_file_record_id("rec");
    return file;
}

// A remote file needs two route ids, one for the knowledge base and one for the file's content.
llm::ReferenceFile remoteFile()
{
    llm::ReferenceFile file;
    file.mutable_remote()->mutable_knowledge_base_route_id()->set_digest("d");
    file.mutable_remote()->mutable_file_content_route_id()->set_digest("e");
    return file;
}

// resolve() checks the ids before it builds a request, so an incomplete reference fails on the
// client.
TEST(ReferenceFileRequests, OnlyCompleteIdentitiesAreSent)
{
    auto noFileId = localFile();
    // A space counts as no id, the same as a missing one.
    noFileId.mutable_local()->set_file_id(" ");
    auto halfRoute = remoteFile();
    // Leaves one of the two route ids in place, to show that a single one is not enough.
    halfRoute.mutable_remote()->clear_file_content_route_id();
    auto noPath = sharedFile();
    noPath.mutable_lan_shared()->clear_path_segments();
    auto emptySegment = sharedFile();
    emptySegment.mutable_lan_shared()->add_path_segments("");
    auto noRecord = lanFile();
    noRecord.mutable_lan()->clear_file_record_id();
    llm::ReferenceFile nameOnly;
    // The name is only for display. It does not say where the file is, so it cannot stand in for
    // an identity.
    nameOnly.set_file_name("a.pdf");

    const std::pair<const char*, llm::ReferenceFile> cases[] = {
        {"local", localFile()}, {"remote", remoteFile()}, {"lan", lanFile()}, {"lan share", sharedFile()},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_TRUE(ReferenceFileRequests::hasCompleteIdentity(file)) << name;
        EXPECT_NO_THROW(ReferenceFileRequests::resolve("t1", "m1", file)) << name;
    }
    const std::pair<const char*, llm::ReferenceFile> incomplete[] = {
        {"local without file id", noFileId}, {"remote with one route", halfRoute},
        {"share without path", noPath}, {"share with an empty segment", emptySegment},
        {"lan without record", noRecord}, {"no identity", nameOnly},
    };
    for (const auto& [name, file] : incomplete)
        EXPECT_THROW(ReferenceFileRequests::resolve("t1", "m1", file), LlmRequestError) << name;
    // The file is complete here, so the refusal comes from the ids of the thread and the message,
    // which are checked too.
    EXPECT_THROW(ReferenceFileRequests::resolve("t1", " ", localFile()), LlmRequestError);
    EXPECT_THROW(ReferenceFileRequests::resolve("", "m1", localFile()), LlmRequestError);
}

// Asking again for "/a" gives the same id, so a repeated download to one place goes on under one
// transfer. "/b" gets its own.
TEST(ReferenceFileRequests, ATransferIdIsKeptForItsDestination)
{
    ReferenceFileTransferIds ids;
    const auto first = ids.idFor("/a");
    EXPECT_EQ(ids.idFor("/a"), first);
    EXPECT_NE(ids.idFor("/b"), first);
}

// A path that comes back takes precedence over the kind of file: the remote file at "/cache/a" is
// shown in the file manager and not downloaded again. Without a path the kind decides, and a local
// file has no download to fall back on.
TEST(ReferenceFileRequests, AnEmptyPathLeadsByTheFilesKind)
{
    struct Case {
        const char* name;
        llm::ReferenceFile file;
        std::string path;
        ReferenceFileNextStep step;
    };
    const Case cases[] = {
        {"local here", localFile(), "/kb/a.pdf", ReferenceFileNextStep::showInFileManager},
        {"local gone", localFile(), "", ReferenceFileNextStep::unavailable},
        {"lan share", sharedFile(), "", ReferenceFileNextStep::downloadFromLan},
        {"lan", lanFile(), "", ReferenceFileNextStep::downloadFromLan},
        {"remote", remoteFile(), "", ReferenceFileNextStep::downloadRemote},
        {"remote already here", remoteFile(), "/cache/a", ReferenceFileNextStep::showInFileManager},
    };
    for (const auto& c : cases) {
        const auto resolution = ReferenceFileRequests::resolution(c.file, c.path);
        EXPECT_EQ(resolution.nextStep, c.step) << c.name;
        EXPECT_EQ(resolution.localPath.toStdString(), c.path) << c.name;
    }
}

// Fixture with the thread service's own fake, whose queued replies and stream scripts are used up
// in order. As the members are destroyed in reverse, the server goes before the fake it was given.
class ReferenceFileServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    // Builds an event of a transfer with a fixed size of 100. Error and retry flag are left unset,
    // and tests that need them set them on the result.
    static llm::ThreadReferenceFileDownloadEvent event(llm::ThreadReferenceFileDownloadPhase phase,
        std::int64_t bytes)
    {
        llm::ThreadReferenceFileDownloadEvent e;
        e.set_phase(phase);
        e.set_downloaded_bytes(bytes);
        e.set_size_bytes(100);
        return e;
    }

    // Runs one whole download and returns its reports in order. A stream script must be queued
    // before each call.
    std::vector<ReferenceFileDownloadProgress> download()
    {
        // Declared first so that it outlives the download, whose callback appends to it by
        // reference.
        std::vector<ReferenceFileDownloadProgress> reports;
        ThreadGrpcService service(channels);
        ReferenceFileDownload running(service);
        llm::DownloadThreadLANReferenceFileRequest request;
        request.set_thread_id("t1");
        request.set_message_id("m1");
        *request.mutable_file() = sharedFile();
        request.set_destination_path("/d/a.pdf");
        request.set_transfer_id("x1");
        running.start(request, [&](const ReferenceFileDownloadProgress& p) { reports.push_back(p); });
        // start() does not wait for the outcome, so events are pumped until the download says that
        // it has ended; only then is the list complete.
        EXPECT_TRUE(test::pumpUntil([&] { return running.isFinished(); }));
        return reports;
    }

    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

// The same reply without a path is used twice and leads to two different steps, because the step
// also depends on the file that was asked about.
TEST_F(ReferenceFileServiceTest, AResolutionIsReadFromItsOwnEnvelope)
{
    llm::ResolveThreadReferenceFileResponse notHere;
    notHere.set_success(true);
    threads.resolveReferenceFile.push(UnaryReply<llm::ResolveThreadReferenceFileResponse>::success(notHere));
    threads.resolveReferenceFile.push(UnaryReply<llm::ResolveThreadReferenceFileResponse>::success(notHere));
    llm::ResolveThreadReferenceFileResponse refused;
    refused.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    threads.resolveReferenceFile.push(UnaryReply<llm::ResolveThreadReferenceFileResponse>::success(refused));

    ThreadGrpcService service(channels);
    EXPECT_EQ(waitForTask(service.resolveReferenceFile("t1", "m1", localFile())).nextStep,
        ReferenceFileNextStep::unavailable);
    EXPECT_EQ(waitForTask(service.resolveReferenceFile("t1", "m1", lanFile())).nextStep,
        ReferenceFileNextStep::downloadFromLan);
    // The exception is caught by hand because its kind is checked as well: NOT_FOUND in the reply
    // has to arrive as notFound.
    try {
        waitForTask(service.resolveReferenceFile("t1", "m1", localFile()));
        ADD_FAILURE() << "refusal accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound);
    }
}

// Runs four streams: one that completes, one that reports an error, one that stops too early and
// one that is lost. Each ends with exactly one final report.
TEST_F(ReferenceFileServiceTest, ADownloadReportsProgressUntilItsOutcome)
{
    using Script = StreamScript<llm::ThreadReferenceFileDownloadEvent>;
    // The third event comes after COMPLETED and must not be reported, so three events give two
    // reports.
    threads.downloadReferenceFile.push(Script()
            .message(event(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING, 40))
            .message(event(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_COMPLETED, 100))
            .message(event(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING, 100)));
    const auto done = download();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].state, ReferenceFileDownloadState::transferring);
    EXPECT_EQ(done[0].downloadedBytes, 40);
    // The events built here carry no destination, so the path in the report comes from the
    // request.
    EXPECT_EQ(done[0].destinationPath, QStringLiteral("/d/a.pdf"));
    EXPECT_EQ(done[1].state, ReferenceFileDownloadState::completed);
    // No exception is held after success. Rethrowing an empty exception_ptr is undefined, so this
    // must be checked before any rethrow.
    EXPECT_FALSE(done[1].failure);

    // The phase says nothing here; the error in the event is what makes the download fail, and the
    // retry flag is passed on from the same event.
    auto failed = event(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_UNSPECIFIED, 10);
    failed.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    failed.set_retryable(true);
    threads.downloadReferenceFile.push(Script().message(failed));
    const auto refused = download();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].state, ReferenceFileDownloadState::failed);
    EXPECT_TRUE(refused[0].retryable);
    EXPECT_THROW(std::rethrow_exception(refused[0].failure), CommonPublicFailure);

    threads.downloadReferenceFile.push(
        Script().message(event(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING, 10)));
    const auto cut = download();
    // The stream ends after one transferring event without an outcome. A failed report is added,
    // so that the caller does not wait on a transfer that has stopped.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].state, ReferenceFileDownloadState::failed);
    EXPECT_THROW(std::rethrow_exception(cut[1].failure), LlmReplyError);

    // The call itself fails before any event, so the single report comes from the gRPC status.
    // UNAVAILABLE is marked as worth a retry although no event said so.
    threads.downloadReferenceFile.push(Script().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw")));
    const auto lost = download();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_TRUE(lost[0].retryable);
    EXPECT_THROW(std::rethrow_exception(lost[0].failure), GrpcPublicFailure);
}

} // namespace
} // namespace tolvane
