#pragma once

// What the screens may do with support cases: file feedback and file reports, list, read and
// acknowledge cases. Every failure is thrown as the public failure to show.
//
//   const SupportRepository& cases = *scope.read(supportRepositoryProvider);
//   auto page = co_await cases.listCases(support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER, QString());
//   co_await cases.acknowledge(id, role, page.support_cases(0).status_revision());

#include "brivanta/facade/lan_share/lan_peer.pb.h"
#include "brivanta/facade/support/support.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

namespace support = brivanta::facade::support;

class SupportRepository {
public:
    static constexpr int kPageSize = 100;

    virtual ~SupportRepository() = default;

    virtual QCoro::Task<support::SupportCase> submitFeedback(support::AppFeedbackCategory category, QString subject,
        QString content, QString contactEmail, std::optional<support::DiagnosticOperationReference> diagnosticOperation,
        bool diagnosticsAuthorized, bool searchQualityDiagnosticsAuthorized, QString clientOperationId) const = 0;
    virtual QCoro::Task<support::ListSupportCasesResponse> listCases(support::SupportCaseDeliveryRole deliveryRole,
        QString pageToken) const = 0;
    virtual QCoro::Task<support::GetSupportCaseResponse> getCase(QString caseId,
        support::SupportCaseDeliveryRole deliveryRole) const = 0;
    virtual QCoro::Task<void> acknowledge(QString caseId, support::SupportCaseDeliveryRole deliveryRole,
        quint64 statusRevision) const = 0;
    virtual QCoro::Task<support::SupportCase> submitFileReport(QString details, QString clientOperationId,
        QString providerPeerId, support::FileReportReason reason, QString transferId) const = 0;
    virtual QCoro::Task<support::SupportCase> submitLANFileReport(brivanta::facade::lan_share::LANDeliveryReceipt receipt,
        QString details, QString clientOperationId, support::FileReportReason reason) const = 0;
};

} // namespace tolvane
