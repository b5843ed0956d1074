/*
 * Fetches metrics in two ways over one service: a unary call for a single answer and a server
 * stream for a running series, both with the same request and response types.
 */
#include "features/analysis_console/data/analysis_metrics_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
const std::string kAnalysisMetricsService = "/brivanta.client.plugins.analysis.AnalysisMetricsService/";
} // namespace

QCoro::Task<UnaryResult<pa::GetAnalysisMetricsResponse>> AnalysisMetricsServiceClient::getMetrics(pa::GetAnalysisMetricsRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::GetAnalysisMetricsRequest, pa::GetAnalysisMetricsResponse>(kAnalysisMetricsService + "GetMetrics", std::move(request),
        std::move(perCall), owner);
}

// Takes no owner, unlike the unary call: responses arrive through the handlers, and the caller
// gets the stream object itself.
AnalysisMetricsServiceClient::SubscribeMetricsStream AnalysisMetricsServiceClient::subscribeMetrics(pa::GetAnalysisMetricsRequest request, CallOptions perCall,
    StreamHandlers<pa::GetAnalysisMetricsResponse> handlers) const
{
    return calls_.serverStream<pa::GetAnalysisMetricsRequest, pa::GetAnalysisMetricsResponse>(kAnalysisMetricsService + "SubscribeMetrics", std::move(request),
        std::move(perCall), std::move(handlers));
}

} // namespace tolvane
