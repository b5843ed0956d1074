#pragma once

// The identity facade over the node-agent channel: requests carry the scope's generation, replies
// are read strictly (active_space_reply, persona_reply). Transport failures become the public
// failure of the base service (which also raises the sign-in prompt on UNAUTHENTICATED); without
// a channel the call fails with ChannelNotInitializedError.

#include "core/identity/identity_facade_grpc_service.h"
#include "core/identity/profile_identity_gateway.h"

namespace tolvane {

class ProfileIdentityGrpcGateway final : public IdentityFacadeGrpcService, public ProfileIdentityGateway {
public:
    using IdentityFacadeGrpcService::IdentityFacadeGrpcService;

    // The watch lives for a day at most; the persona page reopens it on reload.
    static constexpr std::chrono::seconds kWatchTimeout{86'400};

    QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) override;
    QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) override;

    QCoro::Task<PersonaSnapshot> getPersona(ProfileIdentityScope scope) override;
    QCoro::Task<PersonaSnapshot> updatePersona(ProfileIdentityScope scope, PersonaDraft draft,
        qint64 expectedRevision, QString requestId) override;
    std::unique_ptr<PersonaWatch> watchPersona(ProfileIdentityScope scope, qint64 afterRevision,
        PersonaWatchHandlers handlers) override;

protected:
    QString serviceName() const override { return QStringLiteral("ProfileIdentityGrpcGateway"); }
};

} // namespace tolvane
