#pragma once

// The node agent's P2P file service, scripted per test: each DownloadFile call plays the next
// stream script (phases, approval requests, billing notices, the final status) and keeps its
// request; when a COMPLETED event passes and `fileContents` is set, the file is written at the
// request's destination first, so revealing or opening acts on a real file.
//
//   FakeP2PFileService p2p;
//   p2p.downloads.push(StreamScript<lan::P2PFileDownloadEvent>().message(transferring).message(completed));
//   p2p.decideApproval.pushSuccess(recorded);

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/lan_share/p2p_file_download.grpc.pb.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace lan = brivanta::facade::lan_share;

class FakeP2PFileService final : public lan::P2PFileService::Service {
public:
    ReplyQueue<StreamScript<lan::P2PFileDownloadEvent>> downloads;
    ScriptedCall<lan::DecideDownloadApprovalRequest, lan::DecideDownloadApprovalResponse> decideApproval;

    void setFileContents(std::string contents);
    std::vector<lan::DownloadFileRequest> downloadRequests() const;

    grpc::Status DownloadFile(grpc::ServerContext* context, const lan::DownloadFileRequest* request,
        grpc::ServerWriter<lan::P2PFileDownloadEvent>* writer) override;
    grpc::Status DecideDownloadApproval(grpc::ServerContext* context, const lan::DecideDownloadApprovalRequest* request,
        lan::DecideDownloadApprovalResponse* response) override
    {
        return decideApproval.serve(context, request, response);
    }

    // Events of a script, for tests and the demo.
    static lan::P2PFileDownloadEvent event(lan::P2PFileDownloadPhase phase, std::int64_t downloaded = 0,
        std::int64_t total = 0);
    static lan::P2PFileDownloadEvent billing(lan::P2PFileDownloadBillingNoticeKind kind, std::int64_t amount = 0);
    static lan::P2PFileDownloadEvent awaitingApproval(const std::string& approvalId,
        lan::CrossBorderDecision decision = lan::CROSS_BORDER_DECISION_ALLOW);

private:
    mutable std::mutex mutex_;
    std::vector<lan::DownloadFileRequest> requests_;
    std::optional<std::string> contents_;
};

} // namespace tolvane::test
