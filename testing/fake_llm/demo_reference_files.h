#pragma once

// The cited-file demo of the fake node agent: a RAG result whose references name a file of a LAN
// peer's knowledge base and a file reached through the peer network, a P2P file service whose
// downloads go through a billing notice and an approval request (the transfer goes on once the
// request is decided) before the file is written where the user chose, and a support service that
// keeps the user's feedback and file reports as cases (demo_support_cases.h).
//
//   DemoReferenceFiles referenceFiles;
//   referenceFiles.addTo(server);                      // before server.start()
//   events.push_back(demoCitedFilesEvent());           // in the demo answer
//   // and from the demo thread service's ResolveThreadReferenceFile and DownloadThreadLANReferenceFile:
//   return referenceFiles.resolve(*request, response);
//   return referenceFiles.downloadLan(context, *request, writer);

#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/fake_support_service.h"
#include "testing/fake_node_agent/reply_gate.h"

#include "brivanta/facade/llm/reference_files.pb.h"
#include "brivanta/facade/llm/runs.pb.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/sync_stream.h>

#include <memory>
#include <mutex>
#include <vector>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoReferenceFiles {
public:
    DemoReferenceFiles();

    void addTo(FakeNodeAgentServer& server);

    // Where a cited file of a message lies here: a copy downloaded earlier (LAN or peer) that is
    // still on disk, else nothing, so the app offers the download.
    grpc::Status resolve(const brivanta::facade::llm::ResolveThreadReferenceFileRequest& request,
        brivanta::facade::llm::ResolveThreadReferenceFileResponse* response);
    // A LAN download that writes a small file at the chosen path and completes.
    grpc::Status downloadLan(grpc::ServerContext* context,
        const brivanta::facade::llm::DownloadThreadLANReferenceFileRequest& request,
        grpc::ServerWriter<brivanta::facade::llm::ThreadReferenceFileDownloadEvent>* writer);

    FakeP2PFileService p2p;
    FakeSupportService support;

private:
    // The next downloads wait at a fresh gate for the decision on their approval request.
    void scriptDownloads();

    struct Copy {
        std::string messageId;
        std::string fileName;
        std::string path;
    };
    std::mutex mutex_;
    std::vector<Copy> lanCopies_;
    std::shared_ptr<ReplyGate> decided_;
};

// A RAG_UPDATED event citing a LAN file and a peer file; sequence and ids are set by the script.
brivanta::facade::llm::RunEvent demoCitedFilesEvent();

} // namespace tolvane::test
