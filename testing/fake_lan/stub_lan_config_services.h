#pragma once

// The local node's LAN configuration and network status answered in process, for views that show
// them without a node agent: what the configuration holds is `stored`, and every update applies
// to it.
//
//   test::StubLanConfigService config;
//   config.stored.enabled = true;
//   ProviderContainer scope{{lanGlobalConfigServiceProvider.overrideWithValue(&config), ...}};

#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/lan_share/data/network_status_grpc_service.h"

#include "core/services/channel_provider.h"

namespace tolvane::test {

struct NoLanChannel : ChannelProvider {
    std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
    static NoLanChannel& instance()
    {
        static NoLanChannel none;
        return none;
    }
};

class StubLanConfigService : public LanGlobalConfigGrpcService {
public:
    StubLanConfigService() : LanGlobalConfigGrpcService(NoLanChannel::instance()) {}
    mutable LanGlobalConfig stored;
    mutable QList<LanConfigUpdate> updates;
    mutable int passwordsSet = 0;
    QCoro::Task<LanGlobalConfig> getLANConfig() const override { co_return LanGlobalConfig(stored); }
    QCoro::Task<LanGlobalConfig> updateLANConfig(LanConfigUpdate update) const override
    {
        updates.append(update);
        stored = update.appliedTo(stored);
        co_return LanGlobalConfig(stored);
    }
    QCoro::Task<void> setLANPassword(QString) const override
    {
        ++passwordsSet;
        stored.hasPassword = true;
        co_return;
    }
};

class StubNetworkStatusService : public NetworkStatusGrpcService {
public:
    StubNetworkStatusService() : NetworkStatusGrpcService(NoLanChannel::instance()) {}
    QCoro::Task<NetworkStatusInfo> getStatus() const override { co_return NetworkStatusInfo(); }
};

}  // namespace tolvane::test
