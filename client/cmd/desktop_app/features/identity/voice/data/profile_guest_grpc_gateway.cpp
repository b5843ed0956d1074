/*
 * Turns each guest or grant operation into one unary request to ProfileGuestService and returns
 * the reply unjudged. Reads start from scopedIdentityRequest, changes from scopedIdentityChange
 * with the caller's request id. Changes to an existing guest go through guestChange, which adds
 * the guest id and the expected revision. call() then builds the method path, applies the timeout
 * and awaits the reply; nothing is caught here, so a failure surfaces at the caller's co_await.
 */
#include "features/identity/voice/data/profile_guest_grpc_gateway.h"

#include "core/identity/identity_scoped_request.h"

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

namespace {

// For "ListGuests" this gives "/brivanta.facade.identity.guest.ProfileGuestService/ListGuests".
// gRPC finds the method by this text, so the name must match the service definition exactly, case
// included.
std::string path(const char* name)
{
    return std::string("/brivanta.facade.identity.guest.ProfileGuestService/") + name;
}

// A change to one guest names the guest revision it was made against.
template <class Request>
Request guestChange(const QString& guestId, qint64 expectedGuestRevision, const QString& requestId,
    const ProfileIdentityScope& scope)
{
    auto request = scopedIdentityChange<Request>(requestId, scope);
    request.set_guest_id(guestId.toStdString());
    // The cast changes the type without a check, so the revision must be zero or more: -1 would
    // become 18446744073709551615.
    request.set_expected_guest_revision(quint64(expectedGuestRevision));
    return request;
}

} // namespace

// The method name is plain text, so the compiler can't tell whether Request and Response are the
// pair that method uses. Keep the three in step when adding a call.
template <class Request, class Response>
QCoro::Task<Response> ProfileGuestGrpcGateway::call(const char* name, Request request,
    std::chrono::seconds timeout) const
{
    auto pending = callUnary<Request, Response>(path(name), std::move(request), createCallOptions(timeout));
    co_return co_await pending;
}

QCoro::Task<gs::ListGuestsResponse> ProfileGuestGrpcGateway::list(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<gs::ListGuestsRequest>(scope);
    auto pending = call<gs::ListGuestsRequest, gs::ListGuestsResponse>("ListGuests", std::move(request),
        kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<gs::GetGuestCapabilityCatalogResponse> ProfileGuestGrpcGateway::capabilityCatalog(
    ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<gs::GetGuestCapabilityCatalogRequest>(scope);
    auto pending = call<gs::GetGuestCapabilityCatalogRequest, gs::GetGuestCapabilityCatalogResponse>(
        "GetGuestCapabilityCatalog", std::move(request), kCallTimeout);
    co_return co_await pending;
}

// Arguments come by value, so the coroutine owns its copies while it is suspended, whatever
// happens to the caller's strings.
QCoro::Task<gs::GuestMutationResponse> ProfileGuestGrpcGateway::create(QString displayName, QString remark,
    QString requestId, ProfileIdentityScope scope)
{
    // There is no guest id or guest revision yet, so this is the one change that doesn't use
    // guestChange.
    auto request = scopedIdentityChange<gs::CreateGuestRequest>(requestId, scope);
    request.set_display_name(displayName.toStdString());
    request.set_remark(remark.toStdString());
    request.set_consent_revision(1);
    auto pending = call<gs::CreateGuestRequest, gs::GuestMutationResponse>("CreateGuest", std::move(request),
        kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<gs::GuestMutationResponse> ProfileGuestGrpcGateway::update(QString guestId, qint64 expectedGuestRevision,
    QString displayName, QString remark, QString requestId, ProfileIdentityScope scope)
{
    auto request = guestChange<gs::UpdateGuestRequest>(guestId, expectedGuestRevision, requestId, scope);
    // Both texts are set on each call, so a caller changing one must pass the other as well.
    request.set_display_name(displayName.toStdString());
    request.set_remark(remark.toStdString());
    auto pending = call<gs::UpdateGuestRequest, gs::GuestMutationResponse>("UpdateGuest", std::move(request),
        kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<gs::GuestMutationResponse> ProfileGuestGrpcGateway::revoke(QString guestId, qint64 expectedGuestRevision,
    QString requestId, ProfileIdentityScope scope)
{
    auto request = guestChange<gs::RevokeGuestRequest>(guestId, expectedGuestRevision, requestId, scope);
    // The only call with kRevokeTimeout; revoking a single grant keeps kCallTimeout.
    auto pending = call<gs::RevokeGuestRequest, gs::GuestMutationResponse>("RevokeGuest", std::move(request),
        kRevokeTimeout);
    co_return co_await pending;
}

QCoro::Task<gs::GuestMutationResponse> ProfileGuestGrpcGateway::putGrant(llm::AgentResourceAccess access,
    llm::AgentPermissionDecision decision, QString guestId, qint64 expectedGuestRevision, QString grantId,
    QString requestId, ProfileIdentityScope scope)
{
    // The guest revision is the only one sent. Unlike revokeGrant, no grant revision goes along,
    // even when grantId names an existing grant.
    auto request = guestChange<gs::PutGuestGrantRequest>(guestId, expectedGuestRevision, requestId, scope);
    request.set_grant_id(grantId.toStdString());
    *request.mutable_rule()->mutable_access() = access;
    // mutable_rule() returns the rule that already holds the access, so both parts end up in one
    // message.
    request.mutable_rule()->set_decision(decision);
    // isEditableGrant accepts only this ceiling, so a grant stored with another one would not
    // count as the choice of a capability row.
    request.set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    auto pending = call<gs::PutGuestGrantRequest, gs::GuestMutationResponse>("PutGuestGrant", std::move(request),
        kCallTimeout);
    co_return co_await pending;
}

QCoro::Task<gs::GuestMutationResponse> ProfileGuestGrpcGateway::revokeGrant(QString guestId,
    qint64 expectedGuestRevision, QString grantId, qint64 expectedGrantRevision, QString requestId,
    ProfileIdentityScope scope)
{
    // Two revisions guard this change: the guest's, set here, and the grant's own, set below.
    auto request = guestChange<gs::RevokeGuestGrantRequest>(guestId, expectedGuestRevision, requestId, scope);
    request.set_grant_id(grantId.toStdString());
    request.set_expected_grant_revision(quint64(expectedGrantRevision));
    auto pending = call<gs::RevokeGuestGrantRequest, gs::GuestMutationResponse>("RevokeGuestGrant",
        std::move(request), kCallTimeout);
    co_return co_await pending;
}

} // namespace tolvane
