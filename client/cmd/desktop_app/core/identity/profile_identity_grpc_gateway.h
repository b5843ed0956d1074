#pragma once

// The identity facade over the node-agent channel: requests carry the scope's generation, replies
// are read by activeSpaceFromReply. Transport failures become the public failure of the base
// service (which also raises the sign-in prompt on UNAUTHENTICATED); without a channel the call
// fails with ChannelNotInitializedError.

#include "core/identity/profile_identity_gateway.h"
#include "core/services/base_grpc_service.h"

namespace tolvane {

class ProfileIdentityGrpcGateway final : public BaseGrpcService, public ProfileIdentityGateway {
public:
    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) override;
    QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) override;

protected:
    QString serviceName() const override { return QStringLiteral("ProfileIdentityGrpcGateway"); }
};

} // namespace tolvane
