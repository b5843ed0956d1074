#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

GrpcSupportRepository& GrpcSupportRepository::instance()
{
    static GrpcSupportRepository repository(NodeAgentConnector::instance());
    return repository;
}

QCoro::Task<support::SupportCase> GrpcSupportRepository::submitFileReport(QString details, QString requestId,
    QString providerPeerId, support::FileReportReason reason, QString transferId) const
{
    support::SubmitFileReportRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_provider_peer_id(providerPeerId.toStdString());
    request.set_reason(reason);
    request.set_details(details.toStdString());
    request.set_transfer_id(transferId.toStdString());
    auto call = submit(std::move(request));
    co_return co_await call;
}

QCoro::Task<support::SupportCase> GrpcSupportRepository::submitLANFileReport(support::LANDeliveryReceipt receipt,
    QString details, QString requestId, support::FileReportReason reason) const
{
    support::SubmitFileReportRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_reason(reason);
    request.set_details(details.toStdString());
    *request.mutable_lan_delivery_receipt() = std::move(receipt);
    auto call = submit(std::move(request));
    co_return co_await call;
}

QCoro::Task<support::SupportCase> GrpcSupportRepository::submit(support::SubmitFileReportRequest request) const
{
    auto call = callRequiring<support::SubmitFileReportRequest, support::SubmitFileReportResponse>(
        "/brivanta.facade.support.SupportService/SubmitFileReport", std::move(request),
        &support::SubmitFileReportResponse::has_support_case, kTimeout);
    const auto response = co_await call;
    co_return response.support_case();
}

} // namespace tolvane
