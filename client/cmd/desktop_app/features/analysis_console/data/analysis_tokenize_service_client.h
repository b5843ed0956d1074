#pragma once

// Tokenisation with tags, keywords and entities. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

namespace tolvane {

class AnalysisTokenizeServiceClient {
public:
    explicit AnalysisTokenizeServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::TokenizeResponse>> tokenize(
        brivanta::client::plugins::analysis::TokenizeRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
