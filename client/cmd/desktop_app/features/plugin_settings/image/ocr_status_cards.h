#pragma once

// The three cards of the OCR instance tab: the worker's engines, its queue and its performance.
// The queue and metrics cards prefer the live stream and fall back to the one-shot answer while
// the stream has delivered nothing; each refresh button asks its query again.

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class OcrStatusCard : public QWidget {
    Q_OBJECT
public:
    enum class Kind { engines, queue, metrics };
    OcrStatusCard(ProviderContainer& scope, Kind kind, QWidget* parent = nullptr);

private:
    void rebuild();
    void refresh();

    ProviderContainer& scope_;
    Kind kind_;
    Subscription watchingQuery_;
    Subscription watchingStream_;
    QVBoxLayout* body_;
};

} // namespace tolvane
