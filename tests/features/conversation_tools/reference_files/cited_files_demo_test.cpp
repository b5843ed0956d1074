// The action over the real file services against the fake node agent's cited-files demo: a peer
// file goes through the declaration, the approval and the billing notices to a file on disk, and
// the next press reveals that copy instead of downloading again; a LAN file the same way.

#include "action_harness.h"

#include "features/conversation_tools/reference_files/service/reference_file_service.h"

#include "features/llm/data/threads/thread_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/demo_reference_files.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "brivanta/facade/llm/threads.grpc.pb.h"

#include <QFile>
#include <QTemporaryDir>

namespace tolvane::test {
namespace {

// The two thread calls of cited files, answered by the demo.
class DemoCitedFileThreads final : public llm::ThreadService::Service {
public:
    explicit DemoCitedFileThreads(DemoReferenceFiles& demo) : demo_(demo) {}

    grpc::Status ResolveThreadReferenceFile(grpc::ServerContext*, const llm::ResolveThreadReferenceFileRequest* request,
        llm::ResolveThreadReferenceFileResponse* response) override
    {
        // Synchronous gRPC handlers run on the server's threads, so the test thread has to wait
        // for their effects.
        return demo_.resolve(*request, response);
    }
    grpc::Status DownloadThreadLANReferenceFile(grpc::ServerContext* context,
        const llm::DownloadThreadLANReferenceFileRequest* request,
        grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer) override
    {
        return demo_.downloadLan(context, *request, writer);
    }

private:
    DemoReferenceFiles& demo_;
};

// The index follows the order of the demo event's references; the tests below rely on 0 being the
// LAN file and 1 the peer file.
ReferenceFile citedFile(int index)
{
    return ReferenceFile::fromProto(demoCitedFilesEvent().rag_result().references(index).file());
}

class CitedFilesDemoTest : public ActionHarness {
protected:
    void SetUp() override
    {
        ActionHarness::SetUp();
        // Services are registered before start() because a gRPC server takes them when it is
        // built; the channels then connect to a server that is already running.
        demo.addTo(server);
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
        // The second value acknowledges the location risk. The peer test looks for it in the
        // request that reached the server.
        approvalChoice = {lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED, true};
    }

    // The scripted dialogs and file manager of the harness, the real services on the fake channel.
    ReferenceFileActionServices realServices()
    {
        // Four entries are replaced and the rest stay scripted. lanStarts, peerStarts, decisions
        // and resolveCalls therefore stay empty or zero here, and TearDown finds no scripted
        // stream to end.
        auto s = services();
        s.resolveLocal = [this](ReferenceFile file, QString messageId, QString threadId) {
            return files.resolveLocal(std::move(file), std::move(messageId), std::move(threadId));
        };
        s.downloadLAN = [this](QString path, ReferenceFile file, QString messageId, QString threadId, QString transfer,
                            bool overwrite) {
            return files.downloadLAN(std::move(path), std::move(file), std::move(messageId), std::move(threadId),
                std::move(transfer), overwrite);
        };
        s.downloadPeer = [this](P2PFileDownloadArgs args) { return peers.download(std::move(args)); };
        s.decideApproval = [this](lan::P2PFileDownloadApprovalDecision decision,
                               lan::P2PFileDownloadApprovalRequest request, QString spaceId,
                               bool acknowledged) -> QCoro::Task<void> {
            auto call = peers.decideApproval(decision, std::move(request), std::move(spaceId), acknowledged);
            co_await call;
        };
        return s;
    }

    // Builds the action itself because make() would install the scripted services. savePath must
    // be set before the press, since the dialog reads it then. The calls cross a real channel, so
    // the phase is awaited by pumping events.
    void download(const ReferenceFile& file, const QString& path)
    {
        savePath = path;
        action = new RAGReferenceFileAction(file, QStringLiteral("demo-thread"), QStringLiteral("demo-answer-1"),
            realServices(), placed.view());
        press();
        ASSERT_TRUE(pumpUntil([&] { return action->phase() == RAGReferenceFileAction::Phase::completed; }));
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. threads is constructed from demo, threadService and peers from channels, and files
    // from threadService, so each has to follow what it is given.
    DemoReferenceFiles demo;
    DemoCitedFileThreads threads{demo};
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    ThreadGrpcService threadService{channels};
    ReferenceFileService files{threadService};
    P2PFileDownloadService peers{channels};
    QTemporaryDir folder;
};

TEST_F(CitedFilesDemoTest, APeerFileArrivesThroughTheDialogsAndIsThenRevealed)
{
    const QString path = folder.filePath(QStringLiteral("研究报告.txt"));
    download(citedFile(1), path);
    EXPECT_EQ(lawfulUseAsked, 1);
    EXPECT_EQ(approvalsAsked, std::vector<std::string>{"demo-approval"});
    // The harness records show what the dialogs were asked; these requests show what arrived at
    // the other end, so the answer is checked across the whole call.
    const auto sent = demo.p2p.decideApproval.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].location_risk_acknowledged());
    EXPECT_EQ(sent[0].space_id(), "demo-space");
    EXPECT_EQ(published.infos.size(), 2);   // reserved, then charged once
    EXPECT_EQ(published.successes, QStringList{QStringLiteral("文件下载完成")});
    EXPECT_TRUE(QFile::exists(path));

    press();
    // The phase is already completed from the download, so waiting for it could return at once.
    // The revealed list is what the second press changes.
    ASSERT_TRUE(pumpUntil([&] { return !revealed.isEmpty(); }));
    EXPECT_EQ(revealed, QStringList{path});
    // Still one request after two presses: the second was answered from the copy on disk.
    EXPECT_EQ(demo.p2p.downloadRequests().size(), 1u);
}

TEST_F(CitedFilesDemoTest, ALanFileNeedsNoDeclaration)
{
    const QString path = folder.filePath(QStringLiteral("报价单.xlsx"));
    download(citedFile(0), path);
    EXPECT_EQ(lawfulUseAsked, 0);
    // Reading the file back shows that its content arrived, which the completed phase alone would
    // not prove.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("tier,price"));
}

} // namespace
} // namespace tolvane::test
