#pragma once

// The live peer list of the whole UI, kept by the WatchPeers stream: a snapshot replaces it,
// online and updated events insert or replace by peer id, an offline event keeps the peer but
// marks it offline without knowledge bases. When a stream fails or ends before it delivered
// anything, a one-shot ListPeers fills the list; the stream is reopened after 5, 10, 20, 40, 60 s
// (a reopening sets the wait back to 5 s).
//
//   LanPeersNotifier& peers = ref.read(lanPeersProvider);
//   for (const LanPeerInfo& peer : peers.state().value()) ...
//   co_await peers.refresh();

#include "features/lan_share/data/lan_stream.h"
#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/domain/stream_reconnect_delay.h"

#include "core/async/timer.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

// Where the peers come from; the LanNodesGrpcService instance in the app.
struct LanPeersSource {
    LanStreamOpener<LanPeerEvent> watch;
    std::function<QCoro::Task<QList<LanPeerInfo>>()> listPeers;
};

class LanPeersNotifier final : public Notifier<AsyncValue<QList<LanPeerInfo>>> {
public:
    explicit LanPeersNotifier(LanPeersSource source);
    ~LanPeersNotifier() override;

    // Opens the stream; the list starts empty as data.
    void start();
    // Loading, a new stream and a fallback load; finishes when the load has.
    QCoro::Task<void> refresh();

    const QList<LanPeerInfo>& peers() const { return peers_; }
    int generation() const { return generation_; }
    qint64 nextReconnectDelayMs() const { return delay_.currentMs(); }
    bool isSubscribed() const { return subscription_ != nullptr; }
    bool isReconnectPending() const { return reconnectTimer_.isActive(); }

private:
    int startStream();
    void onEvent(int generation, const LanPeerEvent& event);
    void onBroken(int generation);
    void replacePeers(QList<LanPeerInfo> peers);
    void applyUpsert(const QList<LanPeerInfo>& peers);
    void applyRemove(const QList<LanPeerInfo>& peers);
    QCoro::Task<QList<LanPeerInfo>> fallbackLoad();
    void loadFallback(int generation);
    void scheduleReconnect();

    LanPeersSource source_;
    QList<LanPeerInfo> peers_;
    LanStreamHandle subscription_;
    Timer reconnectTimer_;
    int generation_ = 0;
    int liveGeneration_ = 0;
    StreamReconnectDelay delay_;
};

} // namespace tolvane
