#include "features/plugin_settings/data/translation/translation_service_client.h"

namespace tolvane {

namespace tp = brivanta::client::plugins::translation;

namespace {
const std::string kService = "/brivanta.client.plugins.translation.TranslationService/";
}

QCoro::Task<UnaryResult<tp::GetTranslationLanguagesResponse>> TranslationServiceClient::getSupportedLanguages(
    tp::GetTranslationLanguagesRequest request, QObject* owner) const
{
    return calls_.unary<tp::GetTranslationLanguagesRequest, tp::GetTranslationLanguagesResponse>(
        kService + "GetSupportedLanguages", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tp::GetTranslationModelsResponse>> TranslationServiceClient::getModels(
    tp::GetTranslationModelsRequest request, QObject* owner) const
{
    return calls_.unary<tp::GetTranslationModelsRequest, tp::GetTranslationModelsResponse>(kService + "GetModels",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tp::TranslateResponse>> TranslationServiceClient::translate(tp::TranslateRequest request,
    QObject* owner) const
{
    return calls_.unary<tp::TranslateRequest, tp::TranslateResponse>(kService + "Translate", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tp::TranslateBatchResponse>> TranslationServiceClient::translateBatch(
    tp::TranslateBatchRequest request, QObject* owner) const
{
    return calls_.unary<tp::TranslateBatchRequest, tp::TranslateBatchResponse>(kService + "TranslateBatch",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tp::DetectLanguageResponse>> TranslationServiceClient::detectLanguage(
    tp::DetectLanguageRequest request, QObject* owner) const
{
    return calls_.unary<tp::DetectLanguageRequest, tp::DetectLanguageResponse>(kService + "DetectLanguage",
        std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
