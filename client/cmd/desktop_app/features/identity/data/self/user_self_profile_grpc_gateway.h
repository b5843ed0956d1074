#pragma once

// The self-profile half of the identity facade over the node-agent channel, 30 s per call.

#include "core/identity/identity_facade_grpc_service.h"
#include "features/identity/data/self/user_self_profile_gateway.h"

namespace tolvane {

class UserSelfProfileGrpcGateway final : public IdentityFacadeGrpcService, public UserSelfProfileGateway {
public:
    using IdentityFacadeGrpcService::IdentityFacadeGrpcService;

    QCoro::Task<UserSelfProfileSnapshot> get(ProfileIdentityScope scope) override;
    QCoro::Task<UserSelfProfileSnapshot> update(ProfileIdentityScope scope, UserSelfProfileDraft draft,
        qint64 expectedRevision, QString requestId) override;

protected:
    QString serviceName() const override { return QStringLiteral("UserSelfProfileGrpcGateway"); }
};

} // namespace tolvane
