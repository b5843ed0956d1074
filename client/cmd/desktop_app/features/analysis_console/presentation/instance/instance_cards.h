/*
 * Declares free functions that each return a newly built card without a parent, so the caller owns
 * it until it is placed in a layout.
 */
#pragma once

// The blocks of the Instance tab, each built from the value it shows.

#include "features/analysis_console/data/instance_records.h"
#include "features/analysis_assets/domain/supported_language.h"

#include "core/state/async_value.h"

#include <functional>

class QWidget;

namespace tolvane {

// intervalMs matters only when isRealtime is true.
QWidget* realtimeControlBar(bool isRealtime, int intervalMs, std::function<void(bool)> onToggle,
    std::function<void(int)> onInterval, std::function<void()> onRefresh);
QWidget* metricsCard(const AnalysisMetrics& metrics, bool isRealtime);
QWidget* metricsCardLoading();
QWidget* metricsCardError(std::function<void()> onRetry);
// onUnload receives the language of the chosen instance.
QWidget* instancesCard(const QList<SpaCyInstance>& instances, bool isRealtime, std::function<void()> onRefresh,
    std::function<void(QString)> onUnload);
QWidget* instancesCardLoading();
QWidget* instancesCardError();
// Handles its own loading and error forms, unlike the cards above.
QWidget* supportedLanguagesCard(const AsyncValue<QList<SupportedLanguage>>& languages,
    std::function<void(QString)> onPreload);

} // namespace tolvane
