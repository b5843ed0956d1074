/*
 * Lets a test script P2P downloads as event streams and the surrounding calls as single replies.
 * DownloadFile has its own queue, request log and file contents, guarded by the mutex here, while
 * the other RPCs go straight to a ScriptedCall that does its own recording. Scripts are usually
 * put together from the static event builders at the end of the class. The replies aren't linked:
 * a completed download, for example, doesn't appear in listCompleted unless the test queues it
 * there.
 */
#pragma once

// The node agent's P2P file service, scripted per test: each DownloadFile call plays the next
// stream script (phases, approval requests, billing notices, the final status) and keeps its
// request; when a COMPLETED event passes and `fileContents` is set, the file is written at the
// request's destination first, so revealing or opening acts on a real file.
//
//   FakeP2PFileService p2p;
//   p2p.downloads.push(StreamScript<lan::P2PFileDownloadEvent>().message(transferring).message(completed));
//   p2p.decideApproval.pushSuccess(recorded);
//   p2p.listAudits.pushSuccess(page);       // the policy, completed-download, audit and governance calls alike

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/lan_share/p2p_file_download.grpc.pb.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace lan = brivanta::facade::lan_share;

// gRPC may run several downloads at once on different threads; each takes its own script and its
// own copy of the file contents.
class FakeP2PFileService final : public lan::P2PFileService::Service {
public:
    // One script is used per DownloadFile call, so a client that retries needs a second script.
    ReplyQueue<StreamScript<lan::P2PFileDownloadEvent>> downloads;
    // A decision isn't tied to the stream that asked for it: what follows an approval request is
    // set by the download script, whatever the client decides.
    ScriptedCall<lan::DecideDownloadApprovalRequest, lan::DecideDownloadApprovalResponse> decideApproval;
    ScriptedCall<lan::GetP2PFileDownloadApprovalPolicyRequest, lan::GetP2PFileDownloadApprovalPolicyResponse> getPolicy;
    // An update doesn't alter what getPolicy answers next; queue the new policy there if the
    // client reads it back.
    ScriptedCall<lan::UpdateP2PFileDownloadApprovalPolicyRequest, lan::UpdateP2PFileDownloadApprovalPolicyResponse> updatePolicy;
    ScriptedCall<lan::P2PFileCompletedDownloadListRequest, lan::P2PFileCompletedDownloadListResponse> listCompleted;
    ScriptedCall<lan::ListP2PFileTransferAuditsRequest, lan::ListP2PFileTransferAuditsResponse> listAudits;
    ScriptedCall<lan::UpdateP2PFileTransferAuditMetadataRequest, lan::UpdateP2PFileTransferAuditMetadataResponse> updateAudit;
    // Its RPC is RequestTransferAuditDeletion, and the audits in listAudits stay as scripted.
    ScriptedCall<lan::RequestP2PFileTransferAuditDeletionRequest, lan::RequestP2PFileTransferAuditDeletionResponse> deleteAudit;
    ScriptedCall<lan::ExportP2PFileTransferAuditsRequest, lan::ExportP2PFileTransferAuditsResponse> exportAudits;
    ScriptedCall<lan::GetP2PFileContentGovernanceRequest, lan::GetP2PFileContentGovernanceResponse> getGovernance;
    ScriptedCall<lan::SubmitP2PFileContentCounterNoticeRequest, lan::SubmitP2PFileContentCounterNoticeResponse> counterNotice;

    // Call it before the download starts. The contents stay set for all later downloads, and there
    // is no call to unset them.
    void setFileContents(std::string contents);
    // Covers DownloadFile only; requests of the other RPCs are kept by their own ScriptedCall
    // members.
    std::vector<lan::DownloadFileRequest> downloadRequests() const;

    // The scripted events reach the client through a wrapper that adds a missing destination path
    // and writes the file on completion.
    grpc::Status DownloadFile(grpc::ServerContext* context, const lan::DownloadFileRequest* request,
        grpc::ServerWriter<lan::P2PFileDownloadEvent>* writer) override;
    grpc::Status DecideDownloadApproval(grpc::ServerContext* context, const lan::DecideDownloadApprovalRequest* request,
        lan::DecideDownloadApprovalResponse* response) override
    {
        return decideApproval.serve(context, request, response);
    }
    // This and the overrides below follow one pattern: context, request and response go unchanged
    // to the member for that call.
    grpc::Status GetDownloadApprovalPolicy(grpc::ServerContext* c, const lan::GetP2PFileDownloadApprovalPolicyRequest* q,
        lan::GetP2PFileDownloadApprovalPolicyResponse* r) override
    {
        return getPolicy.serve(c, q, r);
    }
    grpc::Status UpdateDownloadApprovalPolicy(grpc::ServerContext* c, const lan::UpdateP2PFileDownloadApprovalPolicyRequest* q,
        lan::UpdateP2PFileDownloadApprovalPolicyResponse* r) override
    {
        return updatePolicy.serve(c, q, r);
    }
    grpc::Status ListCompletedDownloads(grpc::ServerContext* c, const lan::P2PFileCompletedDownloadListRequest* q,
        lan::P2PFileCompletedDownloadListResponse* r) override
    {
        return listCompleted.serve(c, q, r);
    }
    grpc::Status ListTransferAudits(grpc::ServerContext* c, const lan::ListP2PFileTransferAuditsRequest* q,
        lan::ListP2PFileTransferAuditsResponse* r) override
    {
        return listAudits.serve(c, q, r);
    }
    grpc::Status UpdateTransferAuditMetadata(grpc::ServerContext* c, const lan::UpdateP2PFileTransferAuditMetadataRequest* q,
        lan::UpdateP2PFileTransferAuditMetadataResponse* r) override
    {
        return updateAudit.serve(c, q, r);
    }
    grpc::Status RequestTransferAuditDeletion(grpc::ServerContext* c, const lan::RequestP2PFileTransferAuditDeletionRequest* q,
        lan::RequestP2PFileTransferAuditDeletionResponse* r) override
    {
        return deleteAudit.serve(c, q, r);
    }
    grpc::Status ExportTransferAudits(grpc::ServerContext* c, const lan::ExportP2PFileTransferAuditsRequest* q,
        lan::ExportP2PFileTransferAuditsResponse* r) override
    {
        return exportAudits.serve(c, q, r);
    }
    grpc::Status GetContentGovernance(grpc::ServerContext* c, const lan::GetP2PFileContentGovernanceRequest* q,
        lan::GetP2PFileContentGovernanceResponse* r) override
    {
        return getGovernance.serve(c, q, r);
    }
    grpc::Status SubmitContentCounterNotice(grpc::ServerContext* c, const lan::SubmitP2PFileContentCounterNoticeRequest* q,
        lan::SubmitP2PFileContentCounterNoticeResponse* r) override
    {
        return counterNotice.serve(c, q, r);
    }

    // Events of a script, for tests and the demo.
    static lan::P2PFileDownloadEvent event(lan::P2PFileDownloadPhase phase, std::int64_t downloaded = 0,
        std::int64_t total = 0);
    // The notice is an event in the TRANSFERRING phase with both byte counts at 0, so a client
    // that reads progress from every event sees zeros here.
    static lan::P2PFileDownloadEvent billing(lan::P2PFileDownloadBillingNoticeKind kind, std::int64_t amount = 0);
    // The decision fills only the preflight part of the request. The event is in the waiting phase
    // whichever decision is passed.
    static lan::P2PFileDownloadEvent awaitingApproval(const std::string& approvalId,
        lan::CrossBorderDecision decision = lan::CROSS_BORDER_DECISION_ALLOW);

private:
    // Guards the request log and the file contents, which the test thread and the gRPC threads
    // share.
    mutable std::mutex mutex_;
    std::vector<lan::DownloadFileRequest> requests_;
    // Unset means no file is written, which differs from an empty string.
    std::optional<std::string> contents_;
};

} // namespace tolvane::test
