/*
 * Declares the gRPC implementation of ProfileGuestGateway, which joins the interface's operations
 * to the connection and call handling of BaseGrpcService. The public methods share one private
 * call template and differ in their request, reply type and timeout.
 */
#pragma once

// ProfileGuestService over the node-agent channel: 10 s per call, 15 s to revoke a guest.

#include "core/services/base_grpc_service.h"
#include "features/identity/voice/data/profile_guest_gateway.h"

#include <chrono>

namespace tolvane {

// Adds no data members of its own: scope, ids and revisions arrive with each call, so nothing is
// remembered here from one operation to the next. The constructors are those of BaseGrpcService.
class ProfileGuestGrpcGateway final : public BaseGrpcService, public ProfileGuestGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{10};
    static constexpr std::chrono::seconds kRevokeTimeout{15};

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<brivanta::facade::identity::guest::ListGuestsResponse> list(ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse> capabilityCatalog(
        ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> create(QString displayName, QString remark,
        QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> update(QString guestId,
        qint64 expectedGuestRevision, QString displayName, QString remark, QString requestId,
        ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> revoke(QString guestId,
        qint64 expectedGuestRevision, QString requestId, ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> putGrant(
        brivanta::facade::llm::AgentResourceAccess access, brivanta::facade::llm::AgentPermissionDecision decision,
        QString guestId, qint64 expectedGuestRevision, QString grantId, QString requestId,
        ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> revokeGrant(QString guestId,
        qint64 expectedGuestRevision, QString grantId, qint64 expectedGrantRevision, QString requestId,
        ProfileIdentityScope scope) override;

protected:
    // This is the class's name, not the gRPC service path; that path is put together in the source
    // file.
    QString serviceName() const override { return QStringLiteral("ProfileGuestGrpcGateway"); }

private:
    // Defined in the source file, where its uses are. A use from another source file would compile
    // but fail to link, as the body isn't visible there.
    template <class Request, class Response>
    QCoro::Task<Response> call(const char* name, Request request, std::chrono::seconds timeout) const;
};

} // namespace tolvane
