#pragma once

// The support facade on the node-agent connection. A reply that carries an error record fails
// with that record's public failure; a submission without its case, or an acknowledgement without
// `success`, fails as an internal error.
//
//   co_await GrpcSupportRepository::instance().submitFileReport(details, operationId, peerId, reason, transferId);

#include "features/conversation_tools/reference_files/support/support_repository.h"

#include "features/llm/data/common/agent_facade_service.h"

namespace tolvane {

class GrpcSupportRepository : public SupportRepository, public AgentFacadeService {
public:
    static GrpcSupportRepository& instance();
    using AgentFacadeService::AgentFacadeService;

    QCoro::Task<support::SupportCase> submitFeedback(support::AppFeedbackCategory category, QString subject,
        QString content, QString contactEmail, std::optional<support::DiagnosticOperationReference> diagnosticOperation,
        bool diagnosticsAuthorized, bool searchQualityDiagnosticsAuthorized, QString clientOperationId) const override;
    QCoro::Task<support::ListSupportCasesResponse> listCases(support::SupportCaseDeliveryRole deliveryRole,
        QString pageToken) const override;
    QCoro::Task<support::GetSupportCaseResponse> getCase(QString caseId,
        support::SupportCaseDeliveryRole deliveryRole) const override;
    QCoro::Task<void> acknowledge(QString caseId, support::SupportCaseDeliveryRole deliveryRole,
        quint64 statusRevision) const override;
    QCoro::Task<support::SupportCase> submitFileReport(QString details, QString clientOperationId,
        QString providerPeerId, support::FileReportReason reason, QString transferId) const override;
    QCoro::Task<support::SupportCase> submitLANFileReport(brivanta::facade::lan_share::LANDeliveryReceipt receipt,
        QString details, QString clientOperationId, support::FileReportReason reason) const override;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcSupportRepository"); }

private:
    QCoro::Task<support::SupportCase> submitReport(support::SubmitFileReportRequest request) const;
};

} // namespace tolvane
