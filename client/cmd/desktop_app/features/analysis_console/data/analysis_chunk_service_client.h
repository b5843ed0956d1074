#pragma once

// Cutting a text into chunks. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"

namespace tolvane {

class AnalysisChunkServiceClient {
public:
    explicit AnalysisChunkServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ChunkSplitResponse>> chunkSplit(
        brivanta::client::plugins::analysis::ChunkSplitRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
