// The file services against the fake node agent: resolving a cited file, the LAN download, the
// peer download with its request and a file written at the chosen path, the approval decision,
// and the file report.

#include "reference_files_fixture.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"
#include "features/conversation_tools/reference_files/service/reference_file_service.h"
#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include "core/services/public_failure.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/fake_support_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QFile>
#include <QTemporaryDir>

namespace tolvane::test {
namespace {

namespace lan = brivanta::facade::lan_share;

// What one stream delivered. The handlers write into it by reference, so it has to live as long as
// they can be called; the tests declare it before the stream, which is therefore destroyed first.
struct Collected {
    std::vector<P2PFileDownloadProgress> reports;
    std::exception_ptr error;
    bool done = false;
    // Serves as the condition to pump for. It counts an error as an end too, otherwise a failed
    // stream would keep the test waiting for a done that does not come.
    bool ended() const { return done || error; }
};

// The three handlers capture the caller's object by reference and only record; the checks run
// later in the test body, where an ASSERT can stop the test.
P2PFileDownloadStream::Handlers collectInto(Collected& collected)
{
    return {
        .onProgress = [&collected](const P2PFileDownloadProgress& p) { collected.reports.push_back(p); },
        .onError = [&collected](std::exception_ptr e) { collected.error = e; },
        .onDone = [&collected] { collected.done = true; },
    };
}

// Runs the call and returns the text of the expected exception type. An exception of another type
// is not caught here and fails the test, so a match proves both type and text.
template <class Error>
std::string thrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    // Reached only when nothing was thrown; the empty text then differs from the expected one and
    // the comparison fails.
    return {};
}

// Runs the real services over gRPC against fakes in the same process. A test queues replies on a
// fake, calls a service, then reads the requests that the fake recorded.
class FileServicesTest : public ReferenceFilesTest {
protected:
    void SetUp() override
    {
        // The base class loads the translation table, so it has to run before any test body does.
        ReferenceFilesTest::SetUp();
        // Services are registered before start, since a gRPC server takes no new ones once it
        // runs.
        server.addService(&threads);
        server.addService(&p2p);
        server.addService(&support);
        server.start();
        // The services below were built on these channels during construction; the channels get
        // their server only now, after it has started.
        channels.connectTo(server);
    }

    // Builds a complete, acceptable request from the remote fixture file, so a test changes just
    // the field it is about. overwriteExisting is left at its default, which the peer download
    // test expects to be sent as false.
    P2PFileDownloadArgs peerArgs(const QString& destination)
    {
        const auto file = remoteFile();
        P2PFileDownloadArgs args;
        args.destinationPath = destination;
        args.fileContentRouteId = file.fileContentRouteId;
        args.knowledgeBaseRouteId = file.knowledgeBaseRouteId;
        args.providerPeerIds = file.providerPeerIds;
        args.spaceId = file.spaceId;
        args.transferId = QStringLiteral("transfer-1");
        return args;
    }

    FakeThreadService threads;
    FakeP2PFileService p2p;
    FakeSupportService support;
    // Declared after the fakes and therefore destroyed before them, so the server does not outlive
    // the services registered with it.
    FakeNodeAgentServer server;
    // Has to stand before the services below: members are initialised in declaration order, and
    // the services take the channels in their initialisers.
    tolvane::FakeAgentChannel channels;
    ThreadGrpcService threadService{channels};
    ReferenceFileService files{threadService};
    P2PFileDownloadService peers{channels};
    GrpcSupportRepository reports{channels};
};

TEST_F(FileServicesTest, ResolvingNeedsPersistedIdsAndAnswersTheLocalPath)
{
    // The message id is empty here, as for a message that has not been saved. The error comes out
    // of the awaited task.
    EXPECT_EQ(thrownText<LlmRequestError>([&] { testing::waitForTask(files.resolveLocal(lanFile(), {}, QStringLiteral("t1"))); }),
        "文件操作需要持久会话及消息身份");

    llm::ResolveThreadReferenceFileResponse reply;
    reply.set_success(true);
    reply.set_local_path("/data/copy.xlsx");
    threads.resolveReferenceFile.push(UnaryReply<llm::ResolveThreadReferenceFileResponse>::success(reply));
    EXPECT_EQ(testing::waitForTask(files.resolveLocal(lanFile(), QStringLiteral("m1"), QStringLiteral("t1"))),
        QStringLiteral("/data/copy.xlsx"));

    llm::ResolveThreadReferenceFileResponse refused;
    // The call itself succeeds at gRPC level and the refusal sits in the reply: success stays
    // unset and an error is filled in. The service has to turn that into an exception instead of
    // answering an empty path.
    refused.mutable_error()->set_message("node detail");
    threads.resolveReferenceFile.push(UnaryReply<llm::ResolveThreadReferenceFileResponse>::success(refused));
    EXPECT_THROW(testing::waitForTask(files.resolveLocal(lanFile(), QStringLiteral("m1"), QStringLiteral("t1"))),
        PublicFailure);
}

TEST_F(FileServicesTest, ALanDownloadMapsItsEventsAndRefusesAnUnsavedMessage)
{
    Collected refused;
    // downloadLAN does not throw for the empty message id; it still returns a stream, and the
    // refusal arrives through onError.
    auto early = files.downloadLAN(QStringLiteral("/tmp/x"), lanFile(), {}, QStringLiteral("t1"), QStringLiteral("tr"),
        false);
    early->listen(collectInto(refused));
    // Nothing is pumped between listen and this check, so the refusal has to be delivered while
    // listen runs.
    ASSERT_TRUE(refused.error);
    // Rethrowing the stored pointer lets thrownText check its type and text like those of a direct
    // throw.
    EXPECT_EQ(thrownText<LlmRequestError>([&] { std::rethrow_exception(refused.error); }),
        "LAN 下载需要持久消息及完整文件身份");

    llm::ThreadReferenceFileDownloadEvent transferring;
    transferring.set_phase(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING);
    transferring.set_downloaded_bytes(4);
    transferring.set_size_bytes(8);
    // Copied to keep the size of 8; only the phase and the downloaded bytes change.
    llm::ThreadReferenceFileDownloadEvent completed = transferring;
    completed.set_phase(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_COMPLETED);
    completed.set_downloaded_bytes(8);
    // Whether an existing file may be replaced is the user's answer, sent as given.
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "replacing" : "not replacing");
        // Queued before the call, so the fake has its answer ready when the request arrives. Each
        // round needs a script of its own.
        threads.downloadReferenceFile.push(
            StreamScript<llm::ThreadReferenceFileDownloadEvent>().message(transferring).message(completed));
        Collected collected;
        auto stream = files.downloadLAN(QStringLiteral("/tmp/x"), lanFile(), QStringLiteral("m1"),
            QStringLiteral("t1"), QStringLiteral("tr"), overwrite);
        stream->listen(collectInto(collected));
        // These events cross a real channel and need the event loop to run, unlike the refusal
        // above.
        ASSERT_TRUE(pumpUntil([&] { return collected.ended(); }));
        EXPECT_TRUE(collected.done);
        // An ASSERT, because the indexing below would read past the end if a report were missing.
        ASSERT_EQ(collected.reports.size(), 2u);
        EXPECT_EQ(collected.reports[0].phase, lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING);
        // 4 of 8 bytes gives 0.5.
        EXPECT_DOUBLE_EQ(*collected.reports[0].fraction(), 0.5);
        EXPECT_EQ(collected.reports[1].phase, lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED);
        EXPECT_EQ(collected.reports[1].destinationPath, QStringLiteral("/tmp/x"));
        // The fake keeps the requests of earlier rounds as well, so the one sent in this round is
        // the last.
        const auto sent = threads.lanDownloads();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().destination_path(), "/tmp/x");
        EXPECT_EQ(sent.back().transfer_id(), "tr");
        EXPECT_EQ(sent.back().overwrite_existing(), overwrite);
    }
    EXPECT_EQ(threads.lanDownloads().size(), 2u) << "the refused download sent nothing";
}

// Follows one peer download from a rejected argument through a full run to a failed call. The
// counts of recorded requests build on each other, so the order of the parts matters.
TEST_F(FileServicesTest, APeerDownloadSendsItsRequestAndLeavesTheFileAtTheChosenPath)
{
    // Here the check happens inside download itself: the exception leaves the call before there is
    // a stream to listen to, where the LAN download reports its refusal through the stream.
    EXPECT_EQ(thrownText<LlmRequestError>([&] {
        auto args = peerArgs(QStringLiteral("/tmp/x"));
        // The blank at the end is refused, not trimmed away.
        args.spaceId = QStringLiteral("space-1 ");
        peers.download(args);
    }),
        "Space ID 必须非空且不能包含首尾空白");
    EXPECT_TRUE(p2p.downloadRequests().empty());

    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("研究报告.pdf"));
    // These are 15 bytes, matching the two 15s of the completed event below.
    p2p.setFileContents("%PDF-1.7 report");
    auto reserved = FakeP2PFileService::billing(lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED, 30);
    auto completed = FakeP2PFileService::event(lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED, 15, 15);
    completed.add_reportable_provider_peer_ids("peer-x");
    // Four scripted messages should give four reports in the same order. The billing and approval
    // events travel in the same stream as the phases and do not end it.
    p2p.downloads.push(StreamScript<lan::P2PFileDownloadEvent>()
                           .message(FakeP2PFileService::event(lan::P2P_FILE_DOWNLOAD_PHASE_STARTING))
                           .message(reserved)
                           .message(FakeP2PFileService::awaitingApproval("a1"))
                           .message(completed));
    Collected collected;
    auto stream = peers.download(peerArgs(destination));
    stream->listen(collectInto(collected));
    ASSERT_TRUE(pumpUntil([&] { return collected.ended(); }));
    // Guards the fixed indexes below: 1 is the billing notice, 2 the approval request, 3 the
    // completion.
    ASSERT_EQ(collected.reports.size(), 4u);
    ASSERT_TRUE(collected.reports[1].billing.has_value());
    EXPECT_EQ(collected.reports[1].billing->billing_result().reserved_amount(), 30);
    ASSERT_TRUE(collected.reports[2].approvalRequest.has_value());
    EXPECT_EQ(collected.reports[2].approvalRequest->approval_id(), "a1");
    EXPECT_EQ(collected.reports[3].reportableProviderPeerIds, QStringList{QStringLiteral("peer-x")});

    const auto requests = p2p.downloadRequests();
    // Still one request in total, so the rejected Space ID above sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    // peerArgs does not mention resuming, yet the request asks for it.
    EXPECT_TRUE(requests[0].resume());
    EXPECT_FALSE(requests[0].overwrite_existing()) << "the user did not choose to replace a file";
    EXPECT_EQ(requests[0].space_id(), "space-1");
    EXPECT_EQ(requests[0].transfer_id(), "transfer-1");
    // The two peers that remoteFile names, peer-x and peer-y.
    EXPECT_EQ(requests[0].provider_peer_ids_size(), 2);
    // Reads the file back from disk, because a completed report alone would not prove that the
    // bytes arrived at the chosen path.
    QFile written(destination);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF-1.7 report"));

    // A refused call is the stream's error, not a report.
    p2p.downloads.push(StreamScript<lan::P2PFileDownloadEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    // A fresh collector, since the first one is already done and holds four reports, which would
    // end the wait at once.
    Collected broken;
    P2PFileDownloadArgs replacing = peerArgs(destination);
    // The destination exists by now, and this time replacing it is allowed; the flag has to reach
    // the request even though the call then fails.
    replacing.overwriteExisting = true;
    auto again = peers.download(replacing);
    again->listen(collectInto(broken));
    ASSERT_TRUE(pumpUntil([&] { return broken.ended(); }));
    EXPECT_TRUE(broken.error);
    EXPECT_TRUE(broken.reports.empty());
    // The failed call was sent and counted as well, so its request is at index 1.
    ASSERT_EQ(p2p.downloadRequests().size(), 2u);
    EXPECT_TRUE(p2p.downloadRequests()[1].overwrite_existing());
}

// A decision is accepted only if the reply holds a record of it. The first half answers with one,
// the second half with an empty but successful reply.
TEST_F(FileServicesTest, TheApprovalDecisionCountsOnlyWithItsRecord)
{
    lan::P2PFileDownloadApprovalRequest request;
    request.set_approval_id("a1");
    request.set_transfer_id("t-a1");
    // A fill unlike the fixture's default digest, so the check below can only pass if this
    // request's own hash was sent.
    request.set_request_sha256(digest('\x42'));

    lan::DecideDownloadApprovalResponse recorded;
    recorded.mutable_record()->set_approval_id("a1");
    recorded.mutable_record()->set_decision(lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED);
    p2p.decideApproval.pushSuccess(recorded);
    const auto record = testing::waitForTask(peers.decideApproval(lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED,
        request, QStringLiteral("space-1"), true));
    EXPECT_EQ(record.approval_id(), "a1");
    // at() throws when nothing was recorded, so a request that was not sent fails the test
    // cleanly.
    const auto sent = p2p.decideApproval.requests().at(0);
    EXPECT_EQ(sent.space_id(), "space-1");
    // The transfer id and the hash are taken from the approval request that was passed in, while
    // the space id and the risk acknowledgement are separate arguments.
    EXPECT_EQ(sent.transfer_id(), "t-a1");
    EXPECT_EQ(sent.request_sha256(), digest('\x42'));
    EXPECT_TRUE(sent.location_risk_acknowledged());

    // The call succeeds but the reply has no record. That counts as a bad reply, hence
    // LlmReplyError and not the LlmRequestError used for bad arguments.
    lan::DecideDownloadApprovalResponse empty;
    p2p.decideApproval.pushSuccess(empty);
    EXPECT_EQ(thrownText<LlmReplyError>([&] {
        testing::waitForTask(peers.decideApproval(lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_DENIED, request,
            QStringLiteral("space-1"), false));
    }),
        "下载审批未返回审批记录");
}

// Both kinds of report go through the same call on the node, and the request must name exactly one
// source: the peer with its transfer, or the LAN delivery receipt.
TEST_F(FileServicesTest, AFileReportNamesThePeerOrCarriesTheReceipt)
{
    support::SubmitFileReportResponse created;
    created.mutable_support_case()->set_case_id("case-7");
    // Two replies are queued because two reports follow, one about a peer and one about a LAN
    // delivery.
    support.submitFileReport.pushSuccess(created);
    support.submitFileReport.pushSuccess(created);
    const auto supportCase = testing::waitForTask(reports.submitFileReport(QStringLiteral("含恶意宏"),
        QStringLiteral("r1"), QStringLiteral("peer-x"), support::FILE_REPORT_REASON_MALWARE, QStringLiteral("t9")));
    EXPECT_EQ(supportCase.case_id(), "case-7");
    // The receipt stands in for the peer and transfer ids; its payload and signature both have to
    // be passed on.
    lan::LANDeliveryReceipt receipt;
    receipt.mutable_payload()->set_delivery_id("d-1");
    receipt.set_signature("signed");
    testing::waitForTask(reports.submitLANFileReport(receipt, QStringLiteral("d"), QStringLiteral("r2"),
        support::FILE_REPORT_REASON_OTHER));
    const auto sent = support.submitFileReport.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].p2p().provider_peer_id(), "peer-x");
    EXPECT_EQ(sent[0].p2p().transfer_id(), "t9");
    EXPECT_EQ(sent[0].client_operation_id(), "r1");
    // Together with the next check this shows that the two sources exclude each other in the
    // request.
    EXPECT_FALSE(sent[0].has_lan());
    EXPECT_FALSE(sent[1].has_p2p());
    EXPECT_EQ(sent[1].lan().delivery_receipt().signature(), "signed");
    EXPECT_EQ(sent[1].lan().delivery_receipt().payload().delivery_id(), "d-1");

    // A successful reply without a support case is still a failure, so the user is not told that a
    // report was filed when no case exists.
    support::SubmitFileReportResponse noCase;
    support.submitFileReport.pushSuccess(noCase);
    EXPECT_THROW(testing::waitForTask(reports.submitFileReport(QStringLiteral("x"), QStringLiteral("r3"),
                     QStringLiteral("peer-x"), support::FILE_REPORT_REASON_FRAUD, QStringLiteral("t9"))),
        PublicFailure);
}

} // namespace
} // namespace tolvane::test
