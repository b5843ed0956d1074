#pragma once

// The OCR worker's engine configuration: strategy, fallback with its retry count and time-out,
// and the recognition features. The card edits working values that start from fixed defaults and
// take the loaded configuration once; Save sends the whole block, Reset restores the worker's
// defaults and takes them over again.

#include "features/plugin_settings/state/image/ocr_config_notifier.h"

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

struct EngineWorkingValues {
    brivanta::client::plugins::image_ocr::config::EngineStrategy defaultStrategy =
        brivanta::client::plugins::image_ocr::config::ENGINE_STRATEGY_AUTO;
    bool enableFallback = true;
    int retryCount = 3;
    int fallbackTimeoutSeconds = 30;
    bool enableParagraphParsing = true;
    bool enableTableRecognition = true;
    bool enableFormulaRecognition = true;
    bool preloadTableModel = false;
    bool preloadFormulaModel = false;

    // Only the parts present are taken.
    void takeFrom(const brivanta::client::plugins::image_ocr::config::EngineConfigData& config);
    brivanta::client::plugins::image_ocr::config::EngineConfigData toConfig() const;
};

// A whole number in [min, max] from the field's text, else none (the value then stays).
std::optional<int> boundedInteger(const QString& text, int min, int max);

class EngineConfigCard : public QWidget {
    Q_OBJECT
public:
    explicit EngineConfigCard(ProviderContainer& scope, QWidget* parent = nullptr);

    const EngineWorkingValues& values() const { return values_; }

private:
    void rebuild();
    QWidget* numberField(const QString& labelKey, int max, int min, int* value, const QString& objectName);
    void save();
    void reset();

    ProviderContainer& scope_;
    Subscription watching_;
    QVBoxLayout* body_;
    EngineWorkingValues values_;
    bool initialized_ = false;
};

} // namespace tolvane
