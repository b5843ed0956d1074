#pragma once

// The speech synthesis worker's service over its scoped plug-in calls. No call sets a deadline:
// a call ends with the worker's answer or the connection; callers pass their widget as `owner`
// so closing it cancels the call and drops the reply.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/tts/tts.pb.h"

namespace tolvane {

class TTSServiceClient {
public:
    using SynthesisStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::tts::SynthesizeRequest,
        brivanta::client::plugins::tts::SynthesizeResponse>;

    explicit TTSServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    SynthesisStream synthesize(brivanta::client::plugins::tts::SynthesizeRequest request,
        StreamHandlers<brivanta::client::plugins::tts::SynthesizeResponse> handlers) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::tts::GetVoicesResponse>> getVoices(
        brivanta::client::plugins::tts::GetVoicesRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::tts::GetModelsResponse>> getModels(
        brivanta::client::plugins::tts::GetModelsRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::tts::GetSupportedLanguagesResponse>> getSupportedLanguages(
        brivanta::client::plugins::tts::GetSupportedLanguagesRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::tts::GetSupportedEmotionsResponse>> getSupportedEmotions(
        brivanta::client::plugins::tts::GetSupportedEmotionsRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
