#pragma once

// The P2P status stream: one complete snapshot per interval (whole seconds, 5 s unless asked
// otherwise), no deadline. Without a channel, or when the call cannot be opened, the stream
// yields the default status once and ends (on the next event-loop turn), so its holder retries.
//
//   handle_ = P2PMonitorGrpcService::instance().watchP2PStatus({.onData = ..., .onDone = ...});

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/p2p_status.h"

#include "brivanta/facade/lan_share/p2p_monitor.pb.h"

#include <chrono>

namespace tolvane {

class P2PMonitorGrpcService : public LanShareGrpcService {
public:
    static P2PMonitorGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::milliseconds kDefaultInterval{5000};

    // Fractions of a second are dropped; nanos stay unset.
    static brivanta::facade::lan_share::WatchP2PStatusRequest watchRequest(std::chrono::milliseconds interval);

    virtual LanStreamHandle watchP2PStatus(LanStreamHandlers<P2PStatus> handlers,
        std::chrono::milliseconds interval = kDefaultInterval) const;

protected:
    QString serviceName() const override { return QStringLiteral("P2PMonitorGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
