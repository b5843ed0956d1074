#pragma once

// The node agent's report of how this node is reachable (NAT, relay, UPnP, addresses, counts).
//
//   NetworkStatusInfo status = co_await NetworkStatusGrpcService::instance().getStatus();

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/network_status_info.h"

#include <chrono>

namespace tolvane {

class NetworkStatusGrpcService : public LanShareGrpcService {
public:
    static NetworkStatusGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kTimeout{15};

    virtual QCoro::Task<NetworkStatusInfo> getStatus() const;

protected:
    QString serviceName() const override { return QStringLiteral("NetworkStatusGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
