#pragma once

// The worker's spaCy instances: status, preload and unload. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_instance.pb.h"

namespace tolvane {

class AnalysisInstanceServiceClient {
public:
    explicit AnalysisInstanceServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::GetInstanceStatusResponse>> getInstanceStatus(
        brivanta::client::plugins::analysis::GetInstanceStatusRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::PreloadInstanceResponse>> preloadInstance(
        brivanta::client::plugins::analysis::PreloadInstanceRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::UnloadInstanceResponse>> unloadInstance(
        brivanta::client::plugins::analysis::UnloadInstanceRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
