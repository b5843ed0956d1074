#include "core/identity/profile_identity_grpc_gateway.h"

#include "core/identity/active_space_reply.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

constexpr const char* kGetActiveSpace = "/brivanta.facade.identity.ProfileIdentityService/GetActiveSpace";
constexpr const char* kSetActiveSpace = "/brivanta.facade.identity.ProfileIdentityService/SetActiveSpace";

} // namespace

QCoro::Task<ActiveSpaceSnapshot> ProfileIdentityGrpcGateway::getActiveSpace(ProfileIdentityScope scope)
{
    id::GetActiveSpaceRequest request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    auto call = callUnary<id::GetActiveSpaceRequest, id::ActiveSpaceResponse>(kGetActiveSpace, std::move(request),
        createCallOptions());
    const id::ActiveSpaceResponse reply = co_await call;
    co_return activeSpaceFromReply(reply, scope);
}

QCoro::Task<ActiveSpaceSnapshot> ProfileIdentityGrpcGateway::setActiveSpace(ProfileIdentityScope scope,
    QString spaceId, qint64 expectedSpaceRevision, QString requestId)
{
    id::SetActiveSpaceRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    request.set_expected_space_revision(quint64(expectedSpaceRevision));
    request.set_space_id(spaceId.toStdString());
    auto call = callUnary<id::SetActiveSpaceRequest, id::ActiveSpaceResponse>(kSetActiveSpace, std::move(request),
        createCallOptions());
    const id::ActiveSpaceResponse reply = co_await call;
    co_return activeSpaceFromReply(reply, scope);
}

} // namespace tolvane
