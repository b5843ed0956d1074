#pragma once

// The OCR worker's queue configuration: concurrency, queue size, task time-out and the memory
// limit, as sliders and a switch over working values (see EngineConfigCard). A loaded value
// between two steps, or outside a slider's range, is shown and saved unchanged until the slider
// is moved. The priority strategy is neither shown nor sent.

#include "features/plugin_settings/state/image/ocr_config_notifier.h"

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

struct QueueWorkingValues {
    int maxConcurrency = 4;
    int maxQueueSize = 100;
    int taskTimeoutSeconds = 300;
    bool enableMemoryLimit = true;
    int memoryLimitMb = 1024;

    void takeFrom(const brivanta::client::plugins::image_ocr::config::QueueConfigData& config);
    brivanta::client::plugins::image_ocr::config::QueueConfigData toConfig() const;
};

// The value of a slider position: min + position × (max − min) / divisions, halves away from 0.
int sliderValue(int position, int min, int max, int divisions);

class QueueConfigCard : public QWidget {
    Q_OBJECT
public:
    explicit QueueConfigCard(ProviderContainer& scope, QWidget* parent = nullptr);

    const QueueWorkingValues& values() const { return values_; }

private:
    void rebuild();
    QWidget* sliderField(const QString& labelKey, int max, int min, int* value, int divisions, const QString& objectName);
    void save();
    void reset();

    ProviderContainer& scope_;
    Subscription watching_;
    QVBoxLayout* body_;
    QueueWorkingValues values_;
    bool initialized_ = false;
};

} // namespace tolvane
