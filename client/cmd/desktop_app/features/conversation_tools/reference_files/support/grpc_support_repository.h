#pragma once

// Reports on received files, sent to the node agent's support service. Each call creates one
// support case; a failure throws the public failure to show.
//
//   co_await GrpcSupportRepository::instance().submitFileReport(details, requestId, peerId, reason, transferId);

#include "features/llm/data/common/llm_grpc_service.h"

#include "brivanta/facade/support/file_report.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>

namespace tolvane {

namespace support = brivanta::facade::support;

class GrpcSupportRepository : public LlmGrpcService {
public:
    static GrpcSupportRepository& instance();
    using LlmGrpcService::LlmGrpcService;

    static constexpr std::chrono::seconds kTimeout{15};

    virtual QCoro::Task<support::SupportCase> submitFileReport(QString details, QString requestId,
        QString providerPeerId, support::FileReportReason reason, QString transferId) const;
    virtual QCoro::Task<support::SupportCase> submitLANFileReport(support::LANDeliveryReceipt receipt, QString details,
        QString requestId, support::FileReportReason reason) const;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcSupportRepository"); }

private:
    QCoro::Task<support::SupportCase> submit(support::SubmitFileReportRequest request) const;
};

} // namespace tolvane
