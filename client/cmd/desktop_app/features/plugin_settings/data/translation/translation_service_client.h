#pragma once

// The translation worker's service over its scoped plug-in calls; no deadline (see
// TTSServiceClient).

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/translation/translation.pb.h"

namespace tolvane {

class TranslationServiceClient {
public:
    explicit TranslationServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    QCoro::Task<UnaryResult<brivanta::client::plugins::translation::GetTranslationLanguagesResponse>>
    getSupportedLanguages(brivanta::client::plugins::translation::GetTranslationLanguagesRequest request,
        QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::translation::GetTranslationModelsResponse>> getModels(
        brivanta::client::plugins::translation::GetTranslationModelsRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::translation::TranslateResponse>> translate(
        brivanta::client::plugins::translation::TranslateRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::translation::TranslateBatchResponse>> translateBatch(
        brivanta::client::plugins::translation::TranslateBatchRequest request, QObject* owner) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::translation::DetectLanguageResponse>> detectLanguage(
        brivanta::client::plugins::translation::DetectLanguageRequest request, QObject* owner) const;

private:
    PluginScopedCalls calls_;
};

} // namespace tolvane
