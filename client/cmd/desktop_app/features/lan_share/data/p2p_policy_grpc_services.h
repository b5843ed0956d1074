#pragma once

// The space's two server-side policies, read and switched through the node agent (10 s each): the
// peer-to-peer policy (publishing into the DHT, remote access) and the capability policy (the six
// sharing switches). A reply without success or without its policy fails with the public failure
// of its error, or with the operation's fixed text when the error has no code.
//
//   P2PSpacePolicy stored = co_await P2PSpacePolicyGrpcService::instance().setPolicy(policy);
//   SpaceCapabilityPolicy current = co_await SpacePolicyGrpcService::instance().getPolicy(spaceId);

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/p2p_policies.h"

namespace tolvane {

class P2PSpacePolicyGrpcService : public LanShareGrpcService {
public:
    static P2PSpacePolicyGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    virtual QCoro::Task<P2PSpacePolicy> getPolicy(QString spaceId) const;
    virtual QCoro::Task<P2PSpacePolicy> setPolicy(P2PSpacePolicy policy) const;

protected:
    QString serviceName() const override { return QStringLiteral("P2PSpacePolicyGrpcService"); }
    const TaggedLogger& logger() const override;
};

class SpacePolicyGrpcService : public LanShareGrpcService {
public:
    static SpacePolicyGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    virtual QCoro::Task<SpaceCapabilityPolicy> getPolicy(QString spaceId) const;
    virtual QCoro::Task<SpaceCapabilityPolicy> setPolicy(SpaceCapabilityPolicy policy) const;

protected:
    QString serviceName() const override { return QStringLiteral("SpacePolicyGrpcService"); }
    const TaggedLogger& logger() const override;
};

// The shared network's endpoints; the console lists relay endpoints only, disabled ones included.
class P2PEndpointGrpcService : public LanShareGrpcService {
public:
    static P2PEndpointGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    virtual QCoro::Task<QList<P2PEndpoint>> listEndpoints() const;
    virtual QCoro::Task<P2PEndpoint> upsertEndpoint(P2PEndpoint endpoint) const;
    virtual QCoro::Task<void> deleteEndpoint(QString id) const;
    virtual QCoro::Task<void> setEndpointEnabled(QString id, bool enabled) const;

protected:
    QString serviceName() const override { return QStringLiteral("P2PEndpointGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
