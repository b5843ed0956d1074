#include "features/plugin_settings/data/tts/tts_service_client.h"

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {
const std::string kTtsService = "/brivanta.client.plugins.tts.TTSService/";
}

TTSServiceClient::SynthesisStream TTSServiceClient::synthesize(tts::SynthesizeRequest request,
    StreamHandlers<tts::SynthesizeResponse> handlers) const
{
    return calls_.serverStream<tts::SynthesizeRequest, tts::SynthesizeResponse>(kTtsService + "Synthesize",
        std::move(request), CallOptions{}, std::move(handlers));
}

QCoro::Task<UnaryResult<tts::GetVoicesResponse>> TTSServiceClient::getVoices(tts::GetVoicesRequest request,
    QObject* owner) const
{
    return calls_.unary<tts::GetVoicesRequest, tts::GetVoicesResponse>(kTtsService + "GetVoices", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tts::GetModelsResponse>> TTSServiceClient::getModels(tts::GetModelsRequest request,
    QObject* owner) const
{
    return calls_.unary<tts::GetModelsRequest, tts::GetModelsResponse>(kTtsService + "GetModels", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tts::GetSupportedLanguagesResponse>> TTSServiceClient::getSupportedLanguages(
    tts::GetSupportedLanguagesRequest request, QObject* owner) const
{
    return calls_.unary<tts::GetSupportedLanguagesRequest, tts::GetSupportedLanguagesResponse>(
        kTtsService + "GetSupportedLanguages", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tts::GetSupportedEmotionsResponse>> TTSServiceClient::getSupportedEmotions(
    tts::GetSupportedEmotionsRequest request, QObject* owner) const
{
    return calls_.unary<tts::GetSupportedEmotionsRequest, tts::GetSupportedEmotionsResponse>(
        kTtsService + "GetSupportedEmotions", std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
