#pragma once

// The access rules of the LAN share over LANNodesService, 10 s per call. Every failure is a
// public failure; a transport failure is logged first.
//
//   std::optional<PeerAccessControlRecord> rule = co_await repository.find(peer.peerId);
//   PeerAccessControlRecord stored = co_await repository.save(rule);

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/peer_access_control_record.h"

#include <QList>

#include <chrono>
#include <optional>

namespace tolvane {

class PeerAccessControlRepository {
public:
    virtual ~PeerAccessControlRepository() = default;
    virtual QCoro::Task<std::optional<PeerAccessControlRecord>> find(QString nodeId) const = 0;
    // The display name is not sent; answers the rule as stored.
    virtual QCoro::Task<PeerAccessControlRecord> save(PeerAccessControlRecord record) const = 0;
    virtual QCoro::Task<QList<PeerAccessControlRecord>> list() const = 0;
    virtual QCoro::Task<void> remove(QString recordId) const = 0;
};

class LanPeerAccessControlService : public LanShareGrpcService, public PeerAccessControlRepository {
public:
    static LanPeerAccessControlService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kTimeout{10};

    QCoro::Task<std::optional<PeerAccessControlRecord>> find(QString nodeId) const override;
    QCoro::Task<PeerAccessControlRecord> save(PeerAccessControlRecord record) const override;
    QCoro::Task<QList<PeerAccessControlRecord>> list() const override;
    QCoro::Task<void> remove(QString recordId) const override;

protected:
    QString serviceName() const override { return QStringLiteral("LanPeerAccessControlService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
