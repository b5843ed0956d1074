/*
 * Turns routing reads and edits into cancellable unary calls whose replies are checked before they
 * are converted. Each public call first makes sure of a channel and a complete scope, so those
 * failures are thrown to the caller directly, then hands its message and a conversion function to
 * request. There callUnary sends the message and mappedReply applies the conversion once the reply
 * arrives. Failures of the call, of the reply's error record and of its values therefore all
 * surface when the future is awaited.
 */
#include "core/services/capability/grpc_routing_service.h"

#include "core/services/error_record.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

namespace cap = brivanta::facade::capability;

std::string methodPath(const char* method)
{
    return std::string("/brivanta.facade.capability.CapabilityRoutingService/") + method;
}

// The task and the function are taken by value so that the coroutine frame owns them across the
// wait. A failed call throws at the co_await, and the map does not run; this also covers a service
// destroyed meanwhile, which the maps reach through their captured this.
template <class Response, class Result>
QCoro::Task<Result> mappedReply(QCoro::Task<Response> call, std::function<Result(const Response&)> map)
{
    const Response reply = co_await std::move(call);
    co_return map(reply);
}

} // namespace

cap::RoutingScope GrpcRoutingService::checkedScope(const CapabilityRoutingScope& scope)
{
    // Requiring positive numbers also means the unsigned casts in makeRoutingScope keep their
    // values.
    if (scope.profileId.isEmpty() || scope.profileGeneration <= 0 || scope.spaceId.isEmpty() || scope.spaceRevision <= 0) {
        throw FormatError(QStringLiteral("Invalid routing scope"));
    }
    return toRoutingScope(scope);
}

template <class Response>
void GrpcRoutingService::check(const Response& reply) const
{
    // An error record with an unspecified code counts as no error. A reply without success fails
    // even when it carries no record, and is then mapped from null.
    if (reply.success() && (!reply.has_error() || errorCode(reply.error()) == brivanta::client::common::ERROR_CODE_UNSPECIFIED)) {
        return;
    }
    throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
}

template <class Request, class Response, class Result>
RoutingRequest<Result> GrpcRoutingService::request(const char* method, Request message,
    std::function<Result(const Response&)> map) const
{
    // Destroying the owner cancels the call.
    auto owner = std::make_shared<std::unique_ptr<QObject>>(std::make_unique<QObject>());
    auto call = callUnary<Request, Response>(methodPath(method), std::move(message), createCallOptions(), owner->get());
    // Once this method returns, only the copies of cancel keep the owner alive. Dropping the last
    // copy therefore cancels the call just as invoking it does, so a caller must hold one until
    // the future is done. A second invocation finds the pointer empty and does nothing.
    RoutingRequest<Result> routing{mappedReply<Response, Result>(std::move(call), std::move(map)),
        [owner] { owner->reset(); }};
    return routing;
}

RoutingRequest<RoutingConfiguration> GrpcRoutingService::get(const CapabilityRoutingScope& scope) const
{
    channel();  // without one, throws here rather than in the future
    cap::GetRoutingPolicyRequest message;
    *message.mutable_scope() = checkedScope(scope);
    return request<cap::GetRoutingPolicyRequest, cap::GetRoutingPolicyResponse, RoutingConfiguration>(
        "GetRoutingPolicy", std::move(message), [this](const cap::GetRoutingPolicyResponse& reply) {
            check(reply);
            return routingConfigurationOf(reply.policy());
        });
}

RoutingRequest<QList<RoutingCandidate>> GrpcRoutingService::candidates(const CapabilityRoutingScope& scope) const
{
    channel();  // without one, throws here rather than in the future
    cap::ListCloudTargetsRequest message;
    // Kept as a value because the reply must echo exactly this scope, and the caller's reference
    // may be gone by the time it arrives.
    const cap::RoutingScope wireScope = checkedScope(scope);
    *message.mutable_scope() = wireScope;
    return request<cap::ListCloudTargetsRequest, cap::ListCloudTargetsResponse, QList<RoutingCandidate>>(
        "ListCloudTargets", std::move(message),
        [this, wireScope](const cap::ListCloudTargetsResponse& reply) {
            check(reply);
            return routingCandidatesOf(reply, wireScope);
        });
}

RoutingRequest<RoutingConfiguration> GrpcRoutingService::save(const CapabilityRoutingScope& scope,
    qint64 expectedRevision, RoutingMode mode, const QList<RoutingTarget>& targets) const
{
    channel();  // without one, throws here rather than in the future
    cap::UpdateRoutingPolicyRequest message;
    *message.mutable_scope() = checkedScope(scope);
    // Revisions read through routingConfigurationOf are never negative, so the cast preserves
    // them.
    message.set_expected_revision(static_cast<quint64>(expectedRevision));
    message.set_mode(mode);
    for (const RoutingTarget& routingTarget : targets) {
        cap::CloudModelTarget* cloud = message.add_cloud_targets();
        cloud->set_capability(routingTarget.capability);
        cloud->set_provider_id(routingTarget.providerId.toStdString());
        cloud->set_model_id(routingTarget.modelId.toStdString());
    }
    return request<cap::UpdateRoutingPolicyRequest, cap::UpdateRoutingPolicyResponse, RoutingConfiguration>(
        "UpdateRoutingPolicy", std::move(message),
        [this](const cap::UpdateRoutingPolicyResponse& reply) {
            check(reply);
            return routingConfigurationOf(reply.policy());
        });
}

} // namespace tolvane
