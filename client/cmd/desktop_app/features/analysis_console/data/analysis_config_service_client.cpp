/*
 * Reads, updates and resets the runtime configuration through three calls of one shape: each adds
 * its method name to the shared service path and passes its arguments to calls_. None waits for
 * the answer or looks into it, so the result reaches the caller as the scoped calls give it.
 */
#include "features/analysis_console/data/analysis_config_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
// Ends in a slash because the methods append their bare name, giving the "/package.Service/Method"
// form that gRPC uses.
const std::string kAnalysisConfigService = "/brivanta.client.plugins.analysis.AnalysisConfigService/";
} // namespace

QCoro::Task<UnaryResult<pa::GetRuntimeConfigResponse>> AnalysisConfigServiceClient::getRuntimeConfig(pa::GetRuntimeConfigRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::GetRuntimeConfigRequest, pa::GetRuntimeConfigResponse>(kAnalysisConfigService + "GetRuntimeConfig", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::UpdateRuntimeConfigResponse>> AnalysisConfigServiceClient::updateRuntimeConfig(pa::UpdateRuntimeConfigRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::UpdateRuntimeConfigRequest, pa::UpdateRuntimeConfigResponse>(kAnalysisConfigService + "UpdateRuntimeConfig", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::ResetRuntimeConfigResponse>> AnalysisConfigServiceClient::resetRuntimeConfig(pa::ResetRuntimeConfigRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ResetRuntimeConfigRequest, pa::ResetRuntimeConfigResponse>(kAnalysisConfigService + "ResetRuntimeConfig", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
