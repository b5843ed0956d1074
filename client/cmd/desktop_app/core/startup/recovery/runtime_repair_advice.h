#pragma once

// Shows its child, with a dismissible banner above it after a repair that had to start the node
// agent (advice about the background service).

#include "core/state/subscription.h"

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class RuntimeRepairAdvice : public QWidget {
    Q_OBJECT
public:
    RuntimeRepairAdvice(QWidget* child, ProviderContainer& container, QWidget* parent = nullptr);

    bool isBannerShown() const;

private:
    void refresh();

    ProviderContainer& container_;
    QWidget* banner_;
    Subscription repairState_;
};

}  // namespace tolvane
