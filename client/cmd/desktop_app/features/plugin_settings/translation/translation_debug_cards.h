#pragma once

// The display cards of the translation Debug tab: the worker's models, the last translation, the
// last language detection and the tab's history. Each is built from what the tab hands it.

#include "features/plugin_settings/translation/translation_debug_records.h"

#include <functional>
#include <vector>

class QWidget;

namespace tolvane {

class ProviderContainer;

QWidget* modelsInfoCard(const std::vector<brivanta::client::plugins::translation::TranslationModelInfo>& models,
    bool loading, std::function<void()> onRefresh);
QWidget* translateResultCard(ProviderContainer& scope,
    const brivanta::client::plugins::translation::TranslateResponse& response);
QWidget* detectResultCard(const brivanta::client::plugins::translation::DetectLanguageResponse& response);
QWidget* translationHistoryCard(ProviderContainer& scope, const std::vector<TranslationHistoryEntry>& history,
    std::function<void()> onClear);

// A rounded box in the highest surface container at 30 %, or tinted by the caller.
QWidget* softBox(QWidget* content, const QString& key = {});

} // namespace tolvane
