#pragma once

// Dependency parses and relation triples. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"

namespace tolvane {

class AnalysisDependencyServiceClient {
public:
    explicit AnalysisDependencyServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ParseDependenciesResponse>> parseDependencies(
        brivanta::client::plugins::analysis::ParseDependenciesRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ExtractRelationsResponse>> extractRelations(
        brivanta::client::plugins::analysis::ExtractRelationsRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
