#pragma once

// The worker's runtime configuration: read, write (never a full replace) and reset. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_config.pb.h"

namespace tolvane {

class AnalysisConfigServiceClient {
public:
    explicit AnalysisConfigServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::GetRuntimeConfigResponse>> getRuntimeConfig(
        brivanta::client::plugins::analysis::GetRuntimeConfigRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::UpdateRuntimeConfigResponse>> updateRuntimeConfig(
        brivanta::client::plugins::analysis::UpdateRuntimeConfigRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ResetRuntimeConfigResponse>> resetRuntimeConfig(
        brivanta::client::plugins::analysis::ResetRuntimeConfigRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
