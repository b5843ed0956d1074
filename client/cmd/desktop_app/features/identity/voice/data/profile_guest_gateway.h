#pragma once

// The profile's guests and their grants in the node agent. Replies come back as the node agent
// sent them; judging them is the page state holder's task. Transport failures throw the public
// failure of the call, a missing connection ChannelNotInitializedError.

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/identity/guest/guest.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class ProfileGuestGateway {
public:
    virtual ~ProfileGuestGateway() = default;

    virtual QCoro::Task<brivanta::facade::identity::guest::ListGuestsResponse> list(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse> capabilityCatalog(
        ProfileIdentityScope scope) = 0;
    // Always under consent revision 1, the one consent text the guest editor shows.
    virtual QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> create(QString displayName,
        QString remark, QString requestId, ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> update(QString guestId,
        qint64 expectedGuestRevision, QString displayName, QString remark, QString requestId,
        ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> revoke(QString guestId,
        qint64 expectedGuestRevision, QString requestId, ProfileIdentityScope scope) = 0;
    // The rule carries a copy of `access`; the route ceiling is always the local node.
    virtual QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> putGrant(
        brivanta::facade::llm::AgentResourceAccess access, brivanta::facade::llm::AgentPermissionDecision decision,
        QString guestId, qint64 expectedGuestRevision, QString grantId, QString requestId,
        ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::identity::guest::GuestMutationResponse> revokeGrant(QString guestId,
        qint64 expectedGuestRevision, QString grantId, qint64 expectedGrantRevision, QString requestId,
        ProfileIdentityScope scope) = 0;
};

} // namespace tolvane
