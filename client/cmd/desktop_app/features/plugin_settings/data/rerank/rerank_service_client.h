#pragma once

// The rerank worker's service over its scoped plug-in calls. Unlike the other plug-in tabs the
// debug tab gives its call a deadline (see RerankDebugTab).

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/rerank/rerank.pb.h"

namespace tolvane {

class RerankServiceClient {
public:
    explicit RerankServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::rerank::RerankResponse>> rerank(
        brivanta::client::plugins::rerank::RerankRequest request, CallOptions options, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
