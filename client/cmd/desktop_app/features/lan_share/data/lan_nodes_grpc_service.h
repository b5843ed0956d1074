#pragma once

// The node agent's peer list: the one-shot list, the paged query, peer search and the watch
// stream. One process-wide instance over the connector's channel; every call builds its request
// afresh and throws a public failure.
//
//   QList<LanPeerInfo> peers = co_await LanNodesGrpcService::instance().listPeers();
//   auto page = co_await service.queryPeers(token, filter, spaceId, LanPeerView::compute);
//   handle_ = service.watchPeers({.onData = ..., .onError = ..., .onDone = ...});

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/lan_peer_info.h"

#include "brivanta/facade/lan_share/lan_nodes.pb.h"

#include <chrono>

namespace tolvane {

class LanNodesGrpcService : public LanShareGrpcService {
public:
    static LanNodesGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kListTimeout{10};
    static constexpr std::chrono::seconds kQueryTimeout{10};
    static constexpr std::chrono::seconds kSearchTimeout{20};
    static constexpr int kQueryPageSize = 50;

    static brivanta::facade::lan_share::QueryPeersRequest queryRequest(const QString& pageToken, const QString& query,
        const QString& spaceId, LanPeerView view);

    // Offline peers included; the reply's success and error are not read.
    virtual QCoro::Task<QList<LanPeerInfo>> listPeers() const;
    virtual QCoro::Task<LanPeerQueryResult> queryPeers(QString pageToken, QString query, QString spaceId,
        LanPeerView view) const;
    virtual QCoro::Task<PeerSearchResult> searchPeers(PeerSearchMode mode, QString nodeId = QString(),
        QString address = QString()) const;
    // Offline peers included, no deadline; no retry here.
    virtual LanStreamHandle watchPeers(LanStreamHandlers<LanPeerEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanNodesGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
