/*
 * Starts peer downloads of cited files and sends the user's answer to an approval request, both as
 * gRPC calls to the node agent. A download is checked and turned into a request at once, but the
 * call opens only when the returned stream is listened to; from there events pass through
 * P2PFileDownloadProgress to the caller's handlers. An approval request that arrives in such a
 * report is what decideApproval() takes, and its ids and digest go back with the decision.
 */
#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

#include "features/llm/data/common/llm_request_error.h"

#include "core/connection/recovery/node_agent_connector.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.lan_share.P2PFileService/") + name;
}

} // namespace

P2PFileDownloadService& P2PFileDownloadService::instance()
{
    static P2PFileDownloadService service(NodeAgentConnector::instance());
    return service;
}

lan::DownloadFileRequest P2PFileDownloadService::downloadRequest(const P2PFileDownloadArgs& args)
{
    lan::DownloadFileRequest request;
    if (args.chatReference)
        *request.mutable_chat_reference() = *args.chatReference;
    request.set_destination_path(args.destinationPath.toStdString());
    if (args.fileContentRouteId)
        *request.mutable_file_content_route_id() = *args.fileContentRouteId;
    if (args.knowledgeBaseRouteId)
        *request.mutable_knowledge_base_route_id() = *args.knowledgeBaseRouteId;
    *request.mutable_permission_profile() = args.permissionProfile;
    for (const auto& peer : args.providerPeerIds)
        request.add_provider_peer_ids(peer.toStdString());
    request.set_space_id(args.spaceId.toStdString());
    if (args.transferConsent)
        *request.mutable_transfer_consent() = *args.transferConsent;
    request.set_transfer_id(args.transferId.toStdString());
    request.set_resume(true);
    request.set_overwrite_existing(args.overwriteExisting);
    return request;
}

std::unique_ptr<P2PFileDownloadStream> P2PFileDownloadService::download(P2PFileDownloadArgs args) const
{
    // This is not a coroutine, so the throw reaches the caller before any stream exists. An id
    // such as " s1" differs from its trimmed form and is refused rather than quietly corrected.
    if (args.spaceId.isEmpty() || args.spaceId != args.spaceId.trimmed())
        throw LlmRequestError("Space ID 必须非空且不能包含首尾空白");
    auto request = downloadRequest(args);
    return std::make_unique<P2PFileDownloadStream>(
        [this, request = std::move(request)](P2PFileDownloadStream::Handlers handlers) -> std::function<void()> {
            StreamHandlers<lan::P2PFileDownloadEvent> events;
            events.onMessage = [onProgress = handlers.onProgress](const lan::P2PFileDownloadEvent& event) {
                onProgress(P2PFileDownloadProgress::fromEvent(event));
            };
            events.onFinished = [this, handlers](const CallStatus& end) {
                // An ok status only says that the call closed normally. A transfer that failed on
                // the node's side comes through onProgress as a FAILED report, and onDone can
                // still follow it.
                if (end.ok())
                    handlers.onDone();
                else
                    handlers.onError(std::make_exception_ptr(handleGrpcError(end.status)));
            };
            std::shared_ptr call = serverStream<lan::DownloadFileRequest, lan::P2PFileDownloadEvent>(
                method("DownloadFile"), request, createCallOptions(kDownloadTimeout), std::move(events));
            // std::function needs a copyable closure, so the call is shared; the stream's copy
            // also keeps the call object alive until the stream ends or is cancelled.
            return [call] { call->cancel(); };
        });
}

QCoro::Task<lan::P2PFileDownloadApprovalRecord> P2PFileDownloadService::decideApproval(
    lan::P2PFileDownloadApprovalDecision decision, lan::P2PFileDownloadApprovalRequest request, QString spaceId,
    bool locationRiskAcknowledged) const
{
    lan::DecideDownloadApprovalRequest call;
    call.set_space_id(spaceId.toStdString());
    call.set_approval_id(request.approval_id());
    call.set_transfer_id(request.transfer_id());
    call.set_request_sha256(request.request_sha256());
    call.set_decision(decision);
    call.set_location_risk_acknowledged(locationRiskAcknowledged);
    auto task = callChecked<lan::DecideDownloadApprovalRequest, lan::DecideDownloadApprovalResponse>(
        method("DecideDownloadApproval"), std::move(call), kApprovalTimeout);
    const auto response = co_await task;
    // An unset record would read as a default message, which a caller could take for a real
    // decision.
    if (!response.has_record())
        throw LlmReplyError("下载审批未返回审批记录");
    co_return response.record();
}

} // namespace tolvane
