#pragma once

// The bilingual page shown when start-up failed, with a retry that has the keyboard focus. The
// error itself is only in the log, except for a problem the user can mend (a folder that cannot
// be used), which the page names in `detail`.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tolvane {

class StartupFailurePage : public QWidget {
    Q_OBJECT
public:
    explicit StartupFailurePage(std::function<void()> onRetry, const QString& detail = {}, QWidget* parent = nullptr);

    QPushButton* retryButton() const { return retry_; }
    // Absent without a detail.
    QLabel* detailLabel() const { return detail_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* retry_;
    QLabel* detail_ = nullptr;
};

}  // namespace tolvane
