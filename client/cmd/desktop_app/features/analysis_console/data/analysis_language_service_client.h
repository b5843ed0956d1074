#pragma once

// Language detection with a fastText model. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_language.pb.h"

namespace tolvane {

class AnalysisLanguageServiceClient {
public:
    explicit AnalysisLanguageServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::DetectLanguageResponse>> detectLanguage(
        brivanta::client::plugins::analysis::DetectLanguageRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
