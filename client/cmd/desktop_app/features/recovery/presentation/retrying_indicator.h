#pragma once

// What both status indicators share: the retry action, run one at a time, with the view redrawn
// when it starts and ends. A failing action is reported to the app's handler of uncaught errors
// (logged), never left to end the process.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tolvane {

// The action behind a status pill's button; its boolean is not used by the pill.
using StatusRetryAction = std::function<QCoro::Task<bool>()>;

class RetryingIndicator : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setOnRetry(StatusRetryAction action);
    bool hasRetry() const { return static_cast<bool>(onRetry_); }
    bool isRetrying() const { return retrying_; }

protected:
    // Starts the action unless one runs or there is none.
    void retry();
    virtual void rebuild() = 0;

private:
    static QCoro::Task<void> runRetry(QPointer<RetryingIndicator> self, StatusRetryAction action);

    StatusRetryAction onRetry_;
    bool retrying_ = false;
};

}  // namespace tolvane
