#pragma once

// The speaker diarization worker's service over its scoped plug-in calls; no deadline (see
// TTSServiceClient).

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/diarization/diarization.pb.h"

namespace tolvane {

class DiarizationServiceClient {
public:
    explicit DiarizationServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::diarization::GetDiarizationModelsResponse>> getModels(
        brivanta::client::plugins::diarization::GetDiarizationModelsRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::diarization::ExtractEmbeddingResponse>> extractEmbedding(
        brivanta::client::plugins::diarization::ExtractEmbeddingRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
