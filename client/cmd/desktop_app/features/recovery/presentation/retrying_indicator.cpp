/*
 * Runs the retry action as a coroutine that may outlive the widget, and rebuilds the view around
 * it.
 */
#include "features/recovery/presentation/retrying_indicator.h"

#include "core/async/guarded_launch.h"
#include "core/async/unhandled_error.h"

#include <QPointer>

namespace tolvane {

void RetryingIndicator::setOnRetry(StatusRetryAction action)
{
    onRetry_ = std::move(action);
    rebuild();
}

void RetryingIndicator::retry()
{
    if (retrying_ || !onRetry_) {
        return;
    }
    // Set before the rebuild, so the view already shows the running retry and a second click is
    // turned away.
    retrying_ = true;
    rebuild();
    launchGuarded(runRetry(QPointer<RetryingIndicator>(this), onRetry_));
}

// Static, with its own copy of the action: setOnRetry may replace the stored one, or the widget
// may be destroyed, while the task is suspended. self is therefore tested after the wait.
QCoro::Task<void> RetryingIndicator::runRetry(QPointer<RetryingIndicator> self, StatusRetryAction action)
{
    try {
        auto task = action();
        co_await task;
    } catch (...) {
        if (self) {
            self->retrying_ = false;
            self->rebuild();
        }
        reportUnhandledError(std::current_exception());
        co_return;
    }
    if (self) {
        self->retrying_ = false;
        self->rebuild();
    }
}

}  // namespace tolvane
