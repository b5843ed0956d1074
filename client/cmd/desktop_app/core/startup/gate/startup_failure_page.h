#pragma once

// The bilingual page shown when start-up failed, with a retry that has the keyboard focus. The
// error itself is only in the log.

#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class StartupFailurePage : public QWidget {
    Q_OBJECT
public:
    explicit StartupFailurePage(std::function<void()> onRetry, QWidget* parent = nullptr);

    QPushButton* retryButton() const { return retry_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* retry_;
};

}  // namespace tolvane
