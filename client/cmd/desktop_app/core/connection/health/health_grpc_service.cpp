#include "core/connection/health/health_grpc_service.h"

#include "core/connection/health/health_service_client.h"

namespace tolvane {

namespace health = brivanta::client::health;

QCoro::Task<health::HealthCheckResponse> HealthGrpcService::check(bool includeDetails, QObject* owner) const
{
    health::HealthCheckRequest request;
    request.set_source_type(health::SOURCE_TYPE_VELARO_UI);
    request.set_include_details(includeDetails);
    return callUnary<health::HealthCheckRequest, health::HealthCheckResponse>(
        HealthServiceClient::kCheckMethod, std::move(request), createCallOptions(), owner);
}

} // namespace tolvane
