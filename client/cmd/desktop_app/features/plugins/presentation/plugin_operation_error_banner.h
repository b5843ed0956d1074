#pragma once

// The failure of the last plug-in operation above the market: its public text, "重试" when the
// operation can be run again, and a close button.

#include <QFrame>

#include <functional>

class QPushButton;

namespace tolvane {

class PluginOperationErrorBanner : public QFrame {
    Q_OBJECT
public:
    PluginOperationErrorBanner(const QString& message, bool canRetry, std::function<void()> onRetry,
        std::function<void()> onDismiss, QWidget* parent = nullptr);

    QPushButton* retryButton() const { return retry_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* retry_ = nullptr;
};

} // namespace tolvane
