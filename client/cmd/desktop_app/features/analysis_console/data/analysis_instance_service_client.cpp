#include "features/analysis_console/data/analysis_instance_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
const std::string kService = "/brivanta.client.plugins.analysis.AnalysisInstanceService/";
} // namespace

QCoro::Task<UnaryResult<pa::GetInstanceStatusResponse>> AnalysisInstanceServiceClient::getInstanceStatus(pa::GetInstanceStatusRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::GetInstanceStatusRequest, pa::GetInstanceStatusResponse>(kService + "GetInstanceStatus", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::PreloadInstanceResponse>> AnalysisInstanceServiceClient::preloadInstance(pa::PreloadInstanceRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::PreloadInstanceRequest, pa::PreloadInstanceResponse>(kService + "PreloadInstance", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::UnloadInstanceResponse>> AnalysisInstanceServiceClient::unloadInstance(pa::UnloadInstanceRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::UnloadInstanceRequest, pa::UnloadInstanceResponse>(kService + "UnloadInstance", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
