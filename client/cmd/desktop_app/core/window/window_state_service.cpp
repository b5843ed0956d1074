#include "core/window/window_state_service.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/persistence/app_preferences.h"

#include <QDebug>

namespace tolvane {

namespace {

void printFailure(const char* prefix, const std::exception_ptr& error)
{
    qDebug().noquote() << QString::fromUtf8(prefix) + describeError(error);
}

}  // namespace

WindowStateService& WindowStateService::instance()
{
    static WindowStateService service;
    return service;
}

std::optional<QSize> WindowStateService::readSavedSize()
{
    try {
        const auto width = kWindowWidth.stored(appPreferences());
        const auto height = kWindowHeight.stored(appPreferences());
        if (width && height) {
            return QSize(qRound(*width), qRound(*height));
        }
    } catch (...) {
        printFailure("[WindowState] Failed to read saved size: ", std::current_exception());
    }
    return std::nullopt;
}

QCoro::Task<void> WindowStateService::init(WindowManager& manager, ExitCleanup exitCleanup)
{
    exitCleanup_ = std::move(exitCleanup);
    if (manager_ != &manager) {
        manager.addListener(this);
    }
    manager_ = &manager;
    restorePosition();
    QCoro::Task<void> intercepting = manager.setPreventClose(true);
    co_await std::move(intercepting);
}

void WindowStateService::detach()
{
    pendingSave_.cancel();
    manager_ = nullptr;
    endApplication_ = {};
}

void WindowStateService::restorePosition()
{
    try {
        const auto x = kWindowX.stored(appPreferences());
        const auto y = kWindowY.stored(appPreferences());
        if (x && y) {
            manager_->setPosition(QPoint(qRound(*x), qRound(*y)));
        }
    } catch (...) {
        printFailure("[WindowState] Failed to restore position: ", std::current_exception());
    }
}

void WindowStateService::schedulePersist()
{
    if (pendingSave_.isActive()) {
        return;
    }
    pendingSave_ = clock().singleShot(kSaveIntervalMs, this, [this] { persist(); });
}

void WindowStateService::persist()
{
    try {
        if (!manager_ || manager_->isFullScreen() || manager_->isMaximized()) {
            return;
        }
        const QRect bounds = manager_->bounds();
        kWindowX.write(appPreferences(), bounds.left());
        kWindowY.write(appPreferences(), bounds.top());
        kWindowWidth.write(appPreferences(), bounds.width());
        kWindowHeight.write(appPreferences(), bounds.height());
    } catch (...) {
        printFailure("[WindowState] Failed to persist window state: ", std::current_exception());
    }
}

void WindowStateService::onWindowClose()
{
    launchGuarded(closeWindow());
}

QCoro::Task<void> WindowStateService::closeWindow()
{
    if (closing_ || !manager_) {
        co_return;
    }
    closing_ = true;
    if (closeCheck_) {
        bool mayClose = true;
        try {
            QCoro::Task<bool> asking = closeCheck_();
            mayClose = co_await std::move(asking);
        } catch (...) {
            // A hiding close loses nothing when it goes unasked; a close that ends the application
            // would lose the unsaved work, so that one keeps the window.
            printFailure("[WindowState] Failed to ask before closing: ", std::current_exception());
            mayClose = !endApplication_;
        }
        if (!mayClose || !manager_) {
            closing_ = false;
            co_return;
        }
    }
    if (endApplication_) {
        closing_ = false;
        endApplication_();
        co_return;
    }
    try {
        persist();
        QCoro::Task<void> hiding = manager_->hide();
        co_await std::move(hiding);
    } catch (...) {
        printFailure("[WindowState] Failed to close window: ", std::current_exception());
    }
    closing_ = false;
}

QCoro::Task<ExitAnswer> WindowStateService::requestApplicationExit()
{
    // Held here before the clean-up starts: a clean-up with nothing to wait for finishes inside
    // launchGuarded and clears pendingExit_ before this line would read it.
    std::shared_ptr<SharedOutcome<ExitAnswer>> outcome = pendingExit_;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<ExitAnswer>>();
        pendingExit_ = outcome;
        launchGuarded(runExit(outcome));
    }
    const ExitAnswer answer = co_await outcome->wait();
    co_return answer;
}

QCoro::Task<void> WindowStateService::runExit(std::shared_ptr<SharedOutcome<ExitAnswer>> outcome)
{
    QCoro::Task<ExitAnswer> preparing = prepareApplicationExit();
    const ExitAnswer answer = co_await std::move(preparing);
    // Cleared the moment the answer is known: a later request runs the clean-up again.
    if (pendingExit_ == outcome) {
        pendingExit_.reset();
    }
    outcome->set(answer);
}

QCoro::Task<ExitAnswer> WindowStateService::prepareApplicationExit()
{
    persist();
    if (!exitCleanup_) {
        co_return ExitAnswer::exit;
    }
    try {
        QCoro::Task<void> cleaning = exitCleanup_();
        co_await std::move(cleaning);
    } catch (...) {
        printFailure("[WindowState] 应用退出清理失败，取消本次退出: ", std::current_exception());
        co_return ExitAnswer::cancel;
    }
    co_return ExitAnswer::exit;
}

}  // namespace tolvane
