#pragma once

// The UI's one client of the node agent's P2P file service: downloads of a cited file from peers,
// the user's answer when the node agent stops a transfer for approval, a space's approval policy,
// the completed downloads and the local transfer audit with its content-governance state. It
// keeps no state; every message it hands out is the caller's own copy. A reply with an error
// record fails, and so does one without the result it exists for.
//
//   auto stream = P2PFileDownloadService::instance().download(args);   // throws for a bad space id
//   stream->listen({...});
//   co_await P2PFileDownloadService::instance().decideApproval(decision, request, spaceId, false);
//   P2PTransferAuditPage page = co_await service.listTransferAudits({.spaceId = id, .pageToken = next});

#include "features/conversation_tools/reference_files/service/p2p_file_download_stream.h"

#include "features/llm/data/common/agent_facade_service.h"

#include "brivanta/common/p2p_governance.pb.h"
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
    // Only when the user agreed to replace an existing file; otherwise the node agent must not.
    bool overwriteExisting = false;
    std::optional<brivanta::client::node_agent::p2p::FileContentRouteId> fileContentRouteId;
    std::optional<brivanta::client::node_agent::p2p::KnowledgeBaseRouteId> knowledgeBaseRouteId;
    brivanta::facade::llm::AgentPermissionProfileRef permissionProfile;
    QStringList providerPeerIds;
    QString spaceId;
    std::optional<lan::P2PFileTransferConsent> transferConsent;
    QString transferId;
};

struct P2PTransferAuditQuery {
    QString spaceId;
    QList<lan::P2PFileTransferAuditRole> roles;
    QList<lan::P2PFileTransferResult> results;
    QList<lan::P2PFileTransferReconciliationState> reconciliationStates;
    bool includeArchived = false;
    bool includeTombstoned = false;
    QString pageToken;
};

struct P2PTransferAuditPage {
    QList<lan::P2PFileTransferAuditRecord> audits;
    QString nextPageToken;  // "" on the last page
};

struct P2PTransferAuditMetadataChange {
    QString spaceId;
    QString auditId;
    QString localNote;
    QStringList tags;
    bool archived = false;
    // The metadata's updatedAtUnixMs as it was read: the node agent refuses a newer record.
    qint64 expectedUpdatedAtUnixMs = 0;
};

struct P2PApprovalPolicyChange {
    QString spaceId;
    qint64 expectedRevision = 0;
    lan::P2PFileDownloadApprovalMode mode = lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_UNSPECIFIED;
    QList<lan::P2PFileDownloadAutoApprovalRule> autoApprovalRules;
    QList<lan::TransferJurisdictionRule> jurisdictionRules;
    bool allowManualReviewWhenLocationUnknown = false;
};

class P2PFileDownloadService : public AgentFacadeService {
public:
    static P2PFileDownloadService& instance();
    using AgentFacadeService::AgentFacadeService;

    static constexpr std::chrono::seconds kDownloadTimeout{86400};
    static constexpr std::chrono::seconds kApprovalTimeout{15};
    static constexpr int kCompletedPageSize = 100;
    static constexpr int kAuditPageSize = 50;
    // The paging of completed downloads stops here even if the node agent keeps handing out tokens.
    static constexpr int kMaxCompletedPages = 1000;

    static lan::DownloadFileRequest downloadRequest(const P2PFileDownloadArgs& args);

    // Throws LlmRequestError at once for a space id that is empty or has blanks around it.
    virtual std::unique_ptr<P2PFileDownloadStream> download(P2PFileDownloadArgs args) const;
    // The node agent's record of the decision; a reply without one fails.
    virtual QCoro::Task<lan::P2PFileDownloadApprovalRecord> decideApproval(lan::P2PFileDownloadApprovalDecision decision,
        lan::P2PFileDownloadApprovalRequest request, QString spaceId, bool locationRiskAcknowledged) const;

    virtual QCoro::Task<lan::P2PFileDownloadApprovalPolicy> getApprovalPolicy(QString spaceId) const;
    // Answers the policy as stored.
    virtual QCoro::Task<lan::P2PFileDownloadApprovalPolicy> updateApprovalPolicy(P2PApprovalPolicyChange change) const;
    // Every page in order, until an empty or a repeated token.
    virtual QCoro::Task<QList<lan::P2PFileCompletedDownload>> listCompletedDownloads() const;
    // One page; the caller keeps the token for the next.
    virtual QCoro::Task<P2PTransferAuditPage> listTransferAudits(P2PTransferAuditQuery query) const;
    virtual QCoro::Task<lan::P2PFileTransferAuditRecord> updateTransferAuditMetadata(
        P2PTransferAuditMetadataChange change) const;
    // The path the node agent wrote, once its receipt holds: a path, one entry per distinct id and
    // a 32-byte SHA-256; otherwise "传输审计导出回执不完整".
    virtual QCoro::Task<QString> exportTransferAudits(QString spaceId, QStringList auditIds, QString destinationPath) const;
    virtual QCoro::Task<lan::P2PFileTransferAuditRecord> requestTransferAuditDeletion(QString spaceId, QString auditId,
        lan::P2PFileTransferAuditDeletionReason reason) const;
    virtual QCoro::Task<brivanta::common::P2PFileContentGovernanceDirective> getContentGovernance(
        brivanta::common::P2PFileContentGovernanceSubject subject) const;
    virtual QCoro::Task<brivanta::common::P2PFileContentGovernanceDirective> submitContentCounterNotice(
        brivanta::common::P2PFileContentGovernanceDirective currentDirective, QString operationId, QString statement) const;

    // The receipt check of exportTransferAudits.
    static bool exportReceiptHolds(const lan::ExportP2PFileTransferAuditsResponse& receipt, const QStringList& auditIds);

protected:
    QString serviceName() const override { return QStringLiteral("P2PFileDownloadService"); }
};

} // namespace tolvane
