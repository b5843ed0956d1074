#pragma once

// The speech recognition worker's service over its scoped plug-in calls; no deadline (see
// TTSServiceClient).

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/asr/asr.pb.h"

namespace tolvane {

class ASRServiceClient {
public:
    explicit ASRServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::asr::GetSupportedLanguagesResponse>> getSupportedLanguages(
        brivanta::client::plugins::asr::GetSupportedLanguagesRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::asr::GetASRModelsResponse>> getModels(
        brivanta::client::plugins::asr::GetASRModelsRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
