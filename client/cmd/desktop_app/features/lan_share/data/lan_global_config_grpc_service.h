#pragma once

// The local node's LAN settings, its LAN password and the user's nicknames for peers. The
// password travels only in the request on the local
// mutual-TLS channel: it is never logged (a failure names the method and the status code alone)
// and the copies held here are wiped once the call has ended.
//
//   co_await LanGlobalConfigGrpcService::instance().setLANPassword(typed);   // throws a public failure

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/lan_global_config.h"

#include <chrono>

namespace tolvane {

class LanGlobalConfigGrpcService : public LanShareGrpcService {
public:
    static LanGlobalConfigGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kTimeout{10};

    // A reply with an error record fails.
    virtual QCoro::Task<void> setLANPassword(QString password) const;
    virtual QCoro::Task<LanGlobalConfig> getLANConfig() const;
    // Answers the configuration as the node agent stored it (read again when the reply lacks it).
    // Only the update's present fields are sent: false, "" and 0 are changes too.
    virtual QCoro::Task<LanGlobalConfig> updateLANConfig(LanConfigUpdate update) const;
    // The empty nickname clears it.
    virtual QCoro::Task<void> setPeerNickname(QString nodeId, QString nickname) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanGlobalConfigGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
