#include "core/connection/health/health_service_client.h"

namespace tolvane {

namespace health = brivanta::client::health;

QCoro::Task<UnaryResult<health::PongResponse>> HealthServiceClient::ping(health::PingRequest request,
    CallOptions options, QObject* owner) const
{
    return unaryCall<health::PingRequest, health::PongResponse>(channel_, kPingMethod, std::move(request),
        std::move(options), owner);
}

QCoro::Task<UnaryResult<health::HealthCheckResponse>> HealthServiceClient::check(
    health::HealthCheckRequest request, CallOptions options, QObject* owner) const
{
    return unaryCall<health::HealthCheckRequest, health::HealthCheckResponse>(channel_, kCheckMethod,
        std::move(request), std::move(options), owner);
}

} // namespace tolvane
