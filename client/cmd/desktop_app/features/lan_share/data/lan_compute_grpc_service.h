#pragma once

// The compute status stream of LAN compute sharing: every event mapped to the console's record,
// which keeps only the complete status (none when the event has no fullState). No deadline; the
// transport's failures reach onError unmapped.
//
//   handle_ = LanComputeGrpcService::instance().watchComputeStatus({.onData = ..., .onError = ..., .onDone = ...});

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/compute_status.h"

namespace tolvane {

class LanComputeGrpcService : public LanShareGrpcService {
public:
    static LanComputeGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    // Throws ChannelNotInitializedError at once without a channel.
    virtual LanStreamHandle watchComputeStatus(LanStreamHandlers<ComputeStatusEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanComputeGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
