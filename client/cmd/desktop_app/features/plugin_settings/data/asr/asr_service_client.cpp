/*
 * Turns each ASR call into a unary request on the scoped plug-in calls, handing the task straight
 * back to the caller to await.
 */
#include "features/plugin_settings/data/asr/asr_service_client.h"

namespace tolvane {

namespace asr = brivanta::client::plugins::asr;

namespace {
// The slash at the end matters, as method names are appended directly: "GetModels" gives
// "/brivanta.client.plugins.asr.ASRService/GetModels", the gRPC path form.
const std::string kService = "/brivanta.client.plugins.asr.ASRService/";
}

QCoro::Task<UnaryResult<asr::GetSupportedLanguagesResponse>> ASRServiceClient::getSupportedLanguages(
    asr::GetSupportedLanguagesRequest request, QObject* owner) const
{
    return calls_.unary<asr::GetSupportedLanguagesRequest, asr::GetSupportedLanguagesResponse>(
        kService + "GetSupportedLanguages", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<asr::GetASRModelsResponse>> ASRServiceClient::getModels(asr::GetASRModelsRequest request,
    QObject* owner) const
{
    return calls_.unary<asr::GetASRModelsRequest, asr::GetASRModelsResponse>(kService + "GetModels",
        std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
