/*
 * Sends the translation service's requests as unary calls through calls_. Each method joins the
 * service path and a method name, moves its request into the call and passes on the owner together
 * with default options. The result comes back as a task to await, holding a status and the typed
 * response.
 */
#include "features/plugin_settings/translation/translation_service_client.h"

namespace tolvane {

namespace tr = brivanta::client::plugins::translation;

namespace {
// gRPC paths have the form /package.Service/Method, so the trailing slash is needed: adding
// "Translate" completes the path.
const std::string kService = "/brivanta.client.plugins.translation.TranslationService/";
}

QCoro::Task<UnaryResult<tr::GetTranslationLanguagesResponse>> TranslationServiceClient::getSupportedLanguages(
    tr::GetTranslationLanguagesRequest request, QObject* owner) const
{
    // The method name is plain text, so the compiler cannot check that it fits the two message
    // types; keep all three in step with the proto definition.
    return calls_.unary<tr::GetTranslationLanguagesRequest, tr::GetTranslationLanguagesResponse>(
        kService + "GetSupportedLanguages", std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tr::GetTranslationModelsResponse>> TranslationServiceClient::getModels(
    tr::GetTranslationModelsRequest request, QObject* owner) const
{
    return calls_.unary<tr::GetTranslationModelsRequest, tr::GetTranslationModelsResponse>(kService + "GetModels",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tr::TranslateResponse>> TranslationServiceClient::translate(tr::TranslateRequest request,
    QObject* owner) const
{
    // The task is returned directly without co_await, so this method adds no coroutine frame of
    // its own.
    return calls_.unary<tr::TranslateRequest, tr::TranslateResponse>(kService + "Translate", std::move(request),
        CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tr::TranslateBatchResponse>> TranslationServiceClient::translateBatch(
    tr::TranslateBatchRequest request, QObject* owner) const
{
    // One call carries the whole batch, and its reply holds a list of results with a single
    // processing time.
    return calls_.unary<tr::TranslateBatchRequest, tr::TranslateBatchResponse>(kService + "TranslateBatch",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<tr::DetectLanguageResponse>> TranslationServiceClient::detectLanguage(
    tr::DetectLanguageRequest request, QObject* owner) const
{
    return calls_.unary<tr::DetectLanguageRequest, tr::DetectLanguageResponse>(kService + "DetectLanguage",
        std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
