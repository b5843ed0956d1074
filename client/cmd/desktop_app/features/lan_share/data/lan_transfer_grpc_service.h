#pragma once

// Download jobs from a peer's share, and every receipt of a completed LAN delivery.
//
//   auto job = co_await LanTransferGrpcService::instance().createDownloadJob(folder, peerId, name,
//       entry.isDirectory, entry.path, shareId);
//   QList<LANDeliveryReceipt> receipts = co_await service.listCompletedDeliveries();

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/transfer_job_info.h"

#include "brivanta/facade/lan_share/lan_transfer.pb.h"

#include <chrono>

namespace tolvane {

class LanTransferGrpcService : public LanShareGrpcService {
public:
    static LanTransferGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kCreateTimeout{30};
    static constexpr std::chrono::seconds kDeliveriesTimeout{10};
    static constexpr int kDeliveriesPageSize = 100;
    // Far beyond any real history; a node agent whose tokens never run out is stopped here.
    static constexpr int kMaxDeliveryPages = 1000;

    // Never overwrites; keeps the remote name; a folder keeps its structure.
    virtual QCoro::Task<DownloadJobResult> createDownloadJob(QString outputDir, QString peerId, QString displayName,
        bool isDirectory, QString path, QString shareId) const;
    // Every page until an empty token; a failed page fails the whole listing. A repeated or
    // blank-padded token, or the page bound, ends it with what was read.
    virtual QCoro::Task<QList<brivanta::facade::lan_share::LANDeliveryReceipt>> listCompletedDeliveries() const;

protected:
    QString serviceName() const override { return QStringLiteral("LanTransferGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
