#pragma once

// The recovery gateway over the node agent's RecoveryService: unary calls with the default 30 s
// deadline, the watch with a 24-hour deadline, every snapshot validated against the authority.

#include "core/services/base_grpc_service.h"
#include "features/recovery/data/recovery_gateway.h"

namespace tolvane {

class RecoveryGrpcGateway : public BaseGrpcService, public RecoveryGateway {
public:
    static constexpr std::chrono::seconds kWatchTimeout{86400};

    static constexpr const char* kGetRecoverySnapshot =
        "/brivanta.facade.recovery.RecoveryService/GetRecoverySnapshot";
    static constexpr const char* kWatchRecoverySnapshot =
        "/brivanta.facade.recovery.RecoveryService/WatchRecoverySnapshot";
    static constexpr const char* kRequestReadRecovery =
        "/brivanta.facade.recovery.RecoveryService/RequestReadRecovery";

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<RecoverySnapshot> getSnapshot(RecoveryAuthority authority) override;
    std::unique_ptr<RecoverySnapshotSubscription> watchSnapshots(const RecoveryAuthority& authority,
        qint64 afterRevision, RecoverySnapshotHandlers handlers) override;
    // A dht domain is refused with replayForbidden before anything is sent.
    QCoro::Task<RecoverySnapshot> requestReadRecovery(RecoveryAuthority authority,
        RecoveryFaultDomain domain, QString requestId) override;

protected:
    QString serviceName() const override { return QStringLiteral("RecoveryGrpcGateway"); }
};

}  // namespace tolvane
