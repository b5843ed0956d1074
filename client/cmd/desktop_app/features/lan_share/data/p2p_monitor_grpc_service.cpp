/*
 * Opens the P2P status stream and, when opening throws, puts a queued one-shot default status in
 * its place. Both ways return a handle whose release stops delivery, so the holder need not know
 * which one it got.
 */
#include "features/lan_share/data/p2p_monitor_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {

// The default status once, then the end, delivered later so the opener returns first; releasing
// the handle before then delivers nothing.
LanStreamHandle defaultStatusOnce(LanStreamHandlers<P2PStatus> handlers)
{
    // The bool's value is never read, only its lifetime counts: the returned handle is the sole
    // strong reference, so the weak one expires when the holder lets go.
    auto open = std::make_shared<bool>(true);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = std::weak_ptr<bool>(open), handlers = std::move(handlers)] {
            if (weak.expired())
                return;
            if (handlers.onData)
                handlers.onData(P2PStatus::defaultStatus());
            // Checked again because onData may have released the handle, and no handler may run
            // after that.
            if (!weak.expired() && handlers.onDone)
                handlers.onDone();
        },
        Qt::QueuedConnection);
    return open;
}

} // namespace

P2PMonitorGrpcService& P2PMonitorGrpcService::instance()
{
    static P2PMonitorGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& P2PMonitorGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("P2PMonitorGrpc"));
    return log;
}

ls::WatchP2PStatusRequest P2PMonitorGrpcService::watchRequest(std::chrono::milliseconds interval)
{
    ls::WatchP2PStatusRequest request;
    // The cast rounds toward zero: 5999 ms asks for 5 s, and 999 ms for 0 s.
    request.mutable_interval()->set_seconds(std::chrono::duration_cast<std::chrono::seconds>(interval).count());
    return request;
}

LanStreamHandle P2PMonitorGrpcService::watchP2PStatus(LanStreamHandlers<P2PStatus> handlers,
    std::chrono::milliseconds interval) const
{
    try {
        // The handlers are copied, not moved, because the catch below still needs them if opening
        // throws.
        return openStream<ls::WatchP2PStatusRequest, ls::P2PStatusResponse>(
            "/brivanta.facade.lan_share.P2PMonitorService/WatchP2PStatus", watchRequest(interval), handlers,
            [](const ls::P2PStatusResponse& message) { return P2PStatus::fromPb(message); });
    } catch (const std::exception& error) {
        // Only a failure to open lands here. Once the handle is returned, a broken stream reports
        // through onError and no default status follows.
        logger().w(QStringLiteral("watchP2PStatus 无法打开: ") + QString::fromUtf8(error.what()));
        return defaultStatusOnce(std::move(handlers));
    }
}

} // namespace tolvane
