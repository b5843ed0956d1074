#include "features/identity/data/self/user_self_profile_grpc_gateway.h"

#include "core/identity/identity_failure.h"
#include "core/identity/identity_reply_log.h"
#include "features/identity/data/self/user_self_profile_reply.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

constexpr const char* kGet = "/brivanta.facade.identity.ProfileIdentityService/GetUserSelfProfile";
constexpr const char* kUpdate = "/brivanta.facade.identity.ProfileIdentityService/UpdateUserSelfProfile";

const TaggedLogger& selfProfileLogger()
{
    static const TaggedLogger logger(QStringLiteral("SelfProfile"));
    return logger;
}

} // namespace

QCoro::Task<UserSelfProfileSnapshot> UserSelfProfileGrpcGateway::get(ProfileIdentityScope scope)
{
    id::GetUserSelfProfileRequest request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    auto call = callUnary<id::GetUserSelfProfileRequest, id::UserSelfProfileResponse>(kGet, std::move(request),
        createCallOptions());
    const id::UserSelfProfileResponse reply = co_await call;
    co_return readLogged(selfProfileLogger(), "GetUserSelfProfile", [&] { return selfProfileFromReply(reply, scope); });
}

QCoro::Task<UserSelfProfileSnapshot> UserSelfProfileGrpcGateway::update(ProfileIdentityScope scope,
    UserSelfProfileDraft draft, qint64 expectedRevision, QString requestId)
{
    if (!draft.validate().isEmpty()) {
        throw IdentityFailure(IdentityFailureReason::invalidArgument);
    }
    id::UpdateUserSelfProfileRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    request.set_expected_revision(quint64(expectedRevision));
    *request.mutable_profile() = selfProfileInputOf(draft.normalized());
    auto call = callUnary<id::UpdateUserSelfProfileRequest, id::UserSelfProfileResponse>(kUpdate,
        std::move(request), createCallOptions());
    const id::UserSelfProfileResponse reply = co_await call;
    co_return readLogged(selfProfileLogger(), "UpdateUserSelfProfile",
        [&] { return selfProfileFromReply(reply, scope); });
}

} // namespace tolvane
