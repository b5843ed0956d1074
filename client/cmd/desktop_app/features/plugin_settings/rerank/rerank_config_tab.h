#pragma once

// The rerank plug-in's Config tab: what the worker can do, and the models its runtime status
// reports (size, whether active, precision, quantization and devices). It keeps no state of its
// own: it rebuilds whenever the rerank runtime status changes, and its refresh button fetches
// that status again.

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RerankConfigTab : public QWidget {
    Q_OBJECT

public:
    explicit RerankConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);

    // Drops the cached runtime status so that it is asked for again.
    void refresh();

private:
    void rebuild();

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    Subscription statusWatch_;
};

} // namespace tolvane
