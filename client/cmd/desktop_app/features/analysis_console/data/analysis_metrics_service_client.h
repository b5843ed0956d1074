#pragma once

// The worker's metrics, once or as a live stream. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_metrics.pb.h"

namespace tolvane {

class AnalysisMetricsServiceClient {
public:
    explicit AnalysisMetricsServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::GetAnalysisMetricsResponse>> getMetrics(
        brivanta::client::plugins::analysis::GetAnalysisMetricsRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    using SubscribeMetricsStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::analysis::GetAnalysisMetricsRequest,
        brivanta::client::plugins::analysis::GetAnalysisMetricsResponse>;
    SubscribeMetricsStream subscribeMetrics(brivanta::client::plugins::analysis::GetAnalysisMetricsRequest request, CallOptions perCall,
        StreamHandlers<brivanta::client::plugins::analysis::GetAnalysisMetricsResponse> handlers) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
