/*
 * Reads and updates the self profile through calls to the identity service. Both methods build a
 * request for the given scope, send it with callAndRead() and turn the reply into a snapshot with
 * selfProfileFromReply(), which also checks that it belongs to that scope.
 */
#include "features/identity/data/self/user_self_profile_grpc_gateway.h"

#include "core/identity/identity_failure.h"
#include "core/identity/identity_scoped_request.h"
#include "features/identity/data/self/user_self_profile_reply.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

const TaggedLogger& selfProfileLogger()
{
    // Created on first use and then shared by both calls.
    static const TaggedLogger logger(QStringLiteral("SelfProfile"));
    return logger;
}

} // namespace

QCoro::Task<UserSelfProfileSnapshot> UserSelfProfileGrpcGateway::get(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<id::GetUserSelfProfileRequest>(scope);
    auto call = callAndRead<id::GetUserSelfProfileRequest, id::UserSelfProfileResponse>("GetUserSelfProfile",
        std::move(request), selfProfileLogger(),
        [scope](const id::UserSelfProfileResponse& reply) { return selfProfileFromReply(reply, scope); });
    // The reply reader holds its own copy of the scope, as it runs only once the reply has
    // arrived.
    co_return co_await call;
}

QCoro::Task<UserSelfProfileSnapshot> UserSelfProfileGrpcGateway::update(ProfileIdentityScope scope,
    UserSelfProfileDraft draft, qint64 expectedRevision, QString requestId)
{
    if (!draft.validate().isEmpty()) {
        // Thrown inside the coroutine, so the failure appears when the caller awaits the task, not
        // at the call itself.
        throw IdentityFailure(IdentityFailureReason::invalidArgument);
    }
    auto request = scopedIdentityChange<id::UpdateUserSelfProfileRequest>(requestId, scope);
    // The revision must not be negative, as the cast would turn -1 into the largest 64-bit number.
    request.set_expected_revision(quint64(expectedRevision));
    *request.mutable_profile() = selfProfileInputOf(draft.normalized());
    auto call = callAndRead<id::UpdateUserSelfProfileRequest, id::UserSelfProfileResponse>("UpdateUserSelfProfile",
        std::move(request), selfProfileLogger(),
        [scope](const id::UserSelfProfileResponse& reply) { return selfProfileFromReply(reply, scope); });
    co_return co_await call;
}

} // namespace tolvane
