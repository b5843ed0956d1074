#pragma once

// The failure of the last plug-in operation above the market: its public text, "重试" when the
// operation can be run again, and a close button.

#include "features/plugins/domain/plugin_operation_state.h"

#include <QFrame>

#include <functional>

class QPushButton;

namespace tolvane {

class Follow;

class PluginOperationErrorBanner : public QFrame {
    Q_OBJECT
public:
    // Shows the failure `state` tells, again on each change `follow` tells.
    PluginOperationErrorBanner(const Follow& follow, std::function<PluginOperationState()> state, std::function<void()> onRetry,
        std::function<void()> onDismiss, QWidget* parent = nullptr);

    // The retry, while the failed operation can be run again.
    QPushButton* retryButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<PluginOperationState()> state_;
    QPushButton* retry_ = nullptr;
};

} // namespace tolvane
