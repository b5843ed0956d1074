#pragma once

// Downloads of a cited file from peers over the node agent's P2P file service, and the user's
// answer when the node agent stops a transfer for approval.
//
//   auto stream = P2PFileDownloadService::instance().download(args);   // throws for a bad space id
//   stream->listen({...});
//   co_await P2PFileDownloadService::instance().decideApproval(decision, request, spaceId, false);

#include "features/conversation_tools/reference_files/service/p2p_file_download_stream.h"

#include "features/llm/data/common/llm_grpc_service.h"

#include "brivanta/facade/llm/permissions.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace tolvane {

struct P2PFileDownloadArgs {
    std::optional<lan::ChatFileDownloadReference> chatReference;
    QString destinationPath;
    std::optional<brivanta::client::node_agent::p2p::FileContentRouteId> fileContentRouteId;
    std::optional<brivanta::client::node_agent::p2p::KnowledgeBaseRouteId> knowledgeBaseRouteId;
    brivanta::facade::llm::AgentPermissionProfileRef permissionProfile;
    QStringList providerPeerIds;
    QString spaceId;
    std::optional<lan::P2PFileTransferConsent> transferConsent;
    QString transferId;
};

class P2PFileDownloadService : public LlmGrpcService {
public:
    static P2PFileDownloadService& instance();
    using LlmGrpcService::LlmGrpcService;

    static constexpr std::chrono::seconds kDownloadTimeout{86400};
    static constexpr std::chrono::seconds kApprovalTimeout{15};

    static lan::DownloadFileRequest downloadRequest(const P2PFileDownloadArgs& args);

    // Throws LlmRequestError at once for a space id that is empty or has blanks around it.
    virtual std::unique_ptr<P2PFileDownloadStream> download(P2PFileDownloadArgs args) const;
    // The node agent's record of the decision; a reply without one fails.
    virtual QCoro::Task<lan::P2PFileDownloadApprovalRecord> decideApproval(lan::P2PFileDownloadApprovalDecision decision,
        lan::P2PFileDownloadApprovalRequest request, QString spaceId, bool locationRiskAcknowledged) const;

protected:
    QString serviceName() const override { return QStringLiteral("P2PFileDownloadService"); }
};

} // namespace tolvane
