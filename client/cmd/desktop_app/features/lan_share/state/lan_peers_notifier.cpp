#include "features/lan_share/state/lan_peers_notifier.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <algorithm>
#include <QSet>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("LanPeers"));
    return log;
}

} // namespace

LanPeersNotifier::LanPeersNotifier(LanPeersSource source)
    : Notifier(AsyncValue<QList<LanPeerInfo>>::data({})), source_(std::move(source))
{
}

LanPeersNotifier::~LanPeersNotifier()
{
    ++generation_;
    subscription_.reset();
    reconnectTimer_.cancel();
}

void LanPeersNotifier::start()
{
    startStream();
}

int LanPeersNotifier::startStream()
{
    subscription_.reset();
    const int started = ++generation_;
    try {
        LanStreamHandlers<LanPeerEvent> handlers;
        handlers.onData = [this, started](const LanPeerEvent& event) { onEvent(started, event); };
        handlers.onError = [this, started](std::exception_ptr) { onBroken(started); };
        handlers.onDone = [this, started] { onBroken(started); };
        LanStreamHandle handle = source_.watch(std::move(handlers));
        if (generation_ == started)
            subscription_ = std::move(handle);
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("WatchPeers 无法打开: ") + QString::fromUtf8(error.what()));
        loadFallback(started);
    }
    return started;
}

void LanPeersNotifier::onEvent(int generation, const LanPeerEvent& event)
{
    if (generation != generation_)
        return;
    liveGeneration_ = generation;
    switch (event.type) {
    case LanPeerEventType::snapshot:
        replacePeers(event.peers);
        break;
    case LanPeerEventType::offline:
        applyRemove(event.peers);
        break;
    case LanPeerEventType::online:
    case LanPeerEventType::updated:
        applyUpsert(event.peers);
        break;
    }
}

void LanPeersNotifier::onBroken(int generation)
{
    if (generation != generation_)
        return;
    loadFallback(generation);
    scheduleReconnect();
}

void LanPeersNotifier::replacePeers(QList<LanPeerInfo> peers)
{
    peers_ = std::move(peers);
    setState(AsyncValue<QList<LanPeerInfo>>::data(peers_));
}

void LanPeersNotifier::applyUpsert(const QList<LanPeerInfo>& peers)
{
    QList<LanPeerInfo> merged = peers_;
    for (const LanPeerInfo& peer : peers) {
        auto existing = std::find_if(merged.begin(), merged.end(),
            [&](const LanPeerInfo& held) { return held.peerId == peer.peerId; });
        if (existing != merged.end())
            *existing = peer;
        else
            merged.append(peer);
    }
    replacePeers(std::move(merged));
}

void LanPeersNotifier::applyRemove(const QList<LanPeerInfo>& peers)
{
    QSet<QString> gone;
    for (const LanPeerInfo& peer : peers)
        gone.insert(peer.peerId);
    QList<LanPeerInfo> marked;
    marked.reserve(peers_.size());
    for (const LanPeerInfo& peer : peers_)
        marked.append(gone.contains(peer.peerId) ? peer.markedOffline() : peer);
    replacePeers(std::move(marked));
}

QCoro::Task<QList<LanPeerInfo>> LanPeersNotifier::fallbackLoad()
{
    try {
        co_return co_await source_.listPeers();
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("ListPeers 失败，按空列表处理: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        logger().w(QStringLiteral("ListPeers 失败，按空列表处理"));
    }
    co_return QList<LanPeerInfo>();
}

void LanPeersNotifier::loadFallback(int generation)
{
    QPointer<LanPeersNotifier> self(this);
    launchGuarded([self, generation]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QList<LanPeerInfo> loaded = co_await self->fallbackLoad();
        if (self && self->generation_ == generation && self->liveGeneration_ != generation)
            self->replacePeers(std::move(loaded));
    });
}

void LanPeersNotifier::scheduleReconnect()
{
    reconnectTimer_.cancel();
    reconnectTimer_ = clock().singleShot(delay_.take(), this, [this] {
        if (state().isLoading())
            return;
        startStream();
        delay_.reset();
    });
}

QCoro::Task<void> LanPeersNotifier::refresh()
{
    QPointer<LanPeersNotifier> self(this);
    setState(state().toLoading());
    const int started = startStream();
    QList<LanPeerInfo> loaded = co_await fallbackLoad();
    if (!self || started != generation_)
        co_return;
    if (liveGeneration_ != started)
        replacePeers(std::move(loaded));
    else
        setState(AsyncValue<QList<LanPeerInfo>>::data(peers_));
}

} // namespace tolvane
