#pragma once

// LAN compute sharing: the compute status stream (every event mapped to the console's record,
// which keeps only the complete status; no deadline; the transport's failures reach onError
// unmapped), the scheduler's explanation for one pooled model and the pages of execution receipts
// (8 s each, transport failures as public failures).
//
//   handle_ = LanComputeGrpcService::instance().watchComputeStatus({.onData = ..., .onError = ..., .onDone = ...});
//   auto why = co_await service.explainComputeSchedule(pool.costDomain, pool.modelId, pool.workerType);
//   auto page = co_await service.listLanComputeReceipts(last.completedAtUnixMs, last.executionId, 50, spaceId);

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/compute_receipt.h"
#include "features/lan_share/domain/compute_status.h"

namespace tolvane {

class LanComputeGrpcService : public LanShareGrpcService {
public:
    static LanComputeGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    // Throws ChannelNotInitializedError at once without a channel.
    virtual LanStreamHandle watchComputeStatus(LanStreamHandlers<ComputeStatusEvent> handlers) const;

    virtual QCoro::Task<ComputeScheduleExplanation> explainComputeSchedule(
        brivanta::facade::lan_share::comput::ComputeCostDomain costDomain, QString modelId,
        brivanta::client::common::WorkerType workerType) const;

    // A page size outside 1..200 throws std::out_of_range, half a cursor ArgumentError, both
    // before anything is sent.
    virtual QCoro::Task<LanComputeReceiptAuditPage> listLanComputeReceipts(qint64 beforeCompletedAtUnixMs,
        QString beforeExecutionId, int pageSize, QString spaceId) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanComputeGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
