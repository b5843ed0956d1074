/*
 * Queries, loads and unloads instances, each through one unary call on the same service path. The
 * client keeps no record of which instances are loaded: it holds only calls_, so the state has to
 * be asked for with getInstanceStatus().
 */
#include "features/analysis_console/data/analysis_instance_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
const std::string kAnalysisInstanceService = "/brivanta.client.plugins.analysis.AnalysisInstanceService/";
} // namespace

QCoro::Task<UnaryResult<pa::GetInstanceStatusResponse>> AnalysisInstanceServiceClient::getInstanceStatus(pa::GetInstanceStatusRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::GetInstanceStatusRequest, pa::GetInstanceStatusResponse>(kAnalysisInstanceService + "GetInstanceStatus", std::move(request),
        std::move(perCall), owner);
}

// Returns the task and does not await it here; the caller learns the outcome of the preload from
// the awaited UnaryResult, not from this function returning.
QCoro::Task<UnaryResult<pa::PreloadInstanceResponse>> AnalysisInstanceServiceClient::preloadInstance(pa::PreloadInstanceRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::PreloadInstanceRequest, pa::PreloadInstanceResponse>(kAnalysisInstanceService + "PreloadInstance", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::UnloadInstanceResponse>> AnalysisInstanceServiceClient::unloadInstance(pa::UnloadInstanceRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::UnloadInstanceRequest, pa::UnloadInstanceResponse>(kAnalysisInstanceService + "UnloadInstance", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
