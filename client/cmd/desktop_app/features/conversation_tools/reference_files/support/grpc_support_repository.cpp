/*
 * Turns each support action into a single gRPC request: protobuf fields are filled from the Qt
 * arguments, the call goes out through the inherited callChecked or callUnchecked, and the awaited
 * response becomes a result or a thrown failure. The two kinds of file report differ only in the
 * source they fill in and then share submitReport. Nothing is remembered between calls here, so
 * page tokens, status revisions and operation ids must come from the caller.
 */
#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Full gRPC paths of the form /package.Service/Method. They are plain strings, so a mismatch with
// the service definition shows up only when the call is made.
constexpr const char* kSubmitAppFeedback = "/brivanta.facade.support.SupportService/SubmitAppFeedback";
constexpr const char* kSubmitFileReport = "/brivanta.facade.support.SupportService/SubmitFileReport";
constexpr const char* kListSupportCases = "/brivanta.facade.support.SupportService/ListSupportCases";
constexpr const char* kGetSupportCase = "/brivanta.facade.support.SupportService/GetSupportCase";
constexpr const char* kAcknowledgeSupportCase = "/brivanta.facade.support.SupportService/AcknowledgeSupportCase";

} // namespace

GrpcSupportRepository& GrpcSupportRepository::instance()
{
    // Built on the first call and bound to the shared connector; C++ makes this initialisation
    // happen once even with concurrent callers.
    static GrpcSupportRepository repository(NodeAgentConnector::instance());
    return repository;
}

// Arguments are taken by value so that the coroutine frame owns them, whatever the caller does
// with its own copies while the call is pending.
QCoro::Task<support::SupportCase> GrpcSupportRepository::submitFeedback(support::AppFeedbackCategory category,
    QString subject, QString content, QString contactEmail,
    std::optional<support::DiagnosticOperationReference> diagnosticOperation, bool diagnosticsAuthorized,
    bool searchQualityDiagnosticsAuthorized, QString clientOperationId) const
{
    support::SubmitAppFeedbackRequest request;
    request.set_client_operation_id(clientOperationId.toStdString());
    request.set_category(category);
    request.set_subject(subject.toStdString());
    request.set_content(content.toStdString());
    request.set_contact_email(contactEmail.toStdString());
    request.set_diagnostics_authorized(diagnosticsAuthorized);
    // mutable_diagnostic_operation() would create the submessage by itself, so it is touched only
    // when a reference was given; otherwise the field stays absent rather than present but empty.
    if (diagnosticOperation)
        *request.mutable_diagnostic_operation() = std::move(*diagnosticOperation);
    request.set_search_quality_diagnostics_authorized(searchQualityDiagnosticsAuthorized);
    auto call = callChecked<support::SubmitAppFeedbackRequest, support::SubmitAppFeedbackResponse>(
        kSubmitAppFeedback, std::move(request));
    const auto response = co_await call;
    // Reading an unset support_case() yields a default message, so without this test a reply
    // lacking its case would look like a successful submission with blank fields.
    if (!response.has_support_case())
        throwReplyFailure(response);
    co_return response.support_case();
}

QCoro::Task<support::ListSupportCasesResponse> GrpcSupportRepository::listCases(
    support::SupportCaseDeliveryRole deliveryRole, QString pageToken) const
{
    support::ListSupportCasesRequest request;
    // Asks for up to 100 cases per call. If the server keeps to that, 250 cases take at least
    // three calls, each with its own page token.
    request.set_page_size(kPageSize);
    request.set_page_token(pageToken.toStdString());
    request.set_delivery_role(deliveryRole);
    auto call = callChecked<support::ListSupportCasesRequest, support::ListSupportCasesResponse>(
        kListSupportCases, std::move(request));
    // The whole response is handed back without a presence test, because a list with no cases is a
    // valid answer.
    co_return co_await call;
}

QCoro::Task<support::GetSupportCaseResponse> GrpcSupportRepository::getCase(QString caseId,
    support::SupportCaseDeliveryRole deliveryRole) const
{
    support::GetSupportCaseRequest request;
    request.set_case_id(caseId.toStdString());
    request.set_delivery_role(deliveryRole);
    auto call = callChecked<support::GetSupportCaseRequest, support::GetSupportCaseResponse>(
        kGetSupportCase, std::move(request));
    co_return co_await call;
}

QCoro::Task<void> GrpcSupportRepository::acknowledge(QString caseId, support::SupportCaseDeliveryRole deliveryRole,
    quint64 statusRevision) const
{
    support::AcknowledgeSupportCaseRequest request;
    request.set_case_id(caseId.toStdString());
    request.set_delivery_role(deliveryRole);
    request.set_status_revision(statusRevision);
    // The unchecked call leaves the verdict to the test below, which weighs the error record and
    // the success flag together.
    auto call = callUnchecked<support::AcknowledgeSupportCaseRequest, support::AcknowledgeSupportCaseResponse>(
        kAcknowledgeSupportCase, std::move(request), std::nullopt);
    const auto response = co_await call;
    // An error record fails even beside `success`; `success` false without one is an internal error.
    if (response.has_error() || !response.success())
        throwReplyFailure(response);
}

QCoro::Task<support::SupportCase> GrpcSupportRepository::submitFileReport(QString details,
    QString clientOperationId, QString providerPeerId, support::FileReportReason reason, QString transferId) const
{
    support::SubmitFileReportRequest request;
    request.set_client_operation_id(clientOperationId.toStdString());
    request.set_reason(reason);
    request.set_details(details.toStdString());
    // The first mutable_p2p() creates the source and the second returns the same one, so both ids
    // end up in a single submessage.
    request.mutable_p2p()->set_transfer_id(transferId.toStdString());
    request.mutable_p2p()->set_provider_peer_id(providerPeerId.toStdString());
    auto call = submitReport(std::move(request));
    co_return co_await call;
}

QCoro::Task<support::SupportCase> GrpcSupportRepository::submitLANFileReport(
    brivanta::facade::lan_share::LANDeliveryReceipt receipt, QString details, QString clientOperationId,
    support::FileReportReason reason) const
{
    // The operation id is passed on unchanged, so a repeated report carries the same id only if
    // the caller supplies it again.
    support::SubmitFileReportRequest request;
    request.set_client_operation_id(clientOperationId.toStdString());
    request.set_reason(reason);
    request.set_details(details.toStdString());
    *request.mutable_lan()->mutable_delivery_receipt() = std::move(receipt);
    auto call = submitReport(std::move(request));
    co_return co_await call;
}

// Common end of both report kinds. The request must already hold its source, since nothing is
// added here; taking it by value keeps it alive in this coroutine's frame.
QCoro::Task<support::SupportCase> GrpcSupportRepository::submitReport(support::SubmitFileReportRequest request) const
{
    auto call = callChecked<support::SubmitFileReportRequest, support::SubmitFileReportResponse>(
        kSubmitFileReport, std::move(request));
    const auto response = co_await call;
    if (!response.has_support_case())
        throwReplyFailure(response);
    co_return response.support_case();
}

} // namespace tolvane
