#pragma once

// Keeps the main window's geometry across runs, turns closing into saving and hiding, and answers
// the platform's request to quit: save, run the exit clean-up, and cancel the quit when the
// clean-up fails.
//
//   auto saved = WindowStateService::readSavedSize();                       // before the window shows
//   co_await WindowStateService::instance().init(manager, [] { return supervisor.stopOnClientExit(); });
//   ExitAnswer answer = co_await WindowStateService::instance().requestApplicationExit();
//
// Moves and resizes are saved at most once per 500 ms; a maximised or full-screen window keeps the
// geometry it had before. Failures are printed through the debug print and swallowed. A close
// asks the close check first (the pages holding unsaved work) and keeps the window on a no. Where
// a hidden window could not be brought back (a desktop without a tray), a close ends the
// application instead of hiding the window.

#include "core/async/timer.h"
#include "core/window/window_geometry_preferences.h"
#include "core/async/shared_outcome.h"
#include "core/window/window_manager.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

enum class ExitAnswer { exit, cancel };

class WindowStateService final : public QObject, public WindowListener {
    Q_OBJECT
public:
    using ExitCleanup = std::function<QCoro::Task<void>()>;
    // True when the window may close; false keeps it open.
    using CloseCheck = std::function<QCoro::Task<bool>()>;
    static constexpr qint64 kSaveIntervalMs = 500;

    static WindowStateService& instance();
    WindowStateService() = default;

    static std::optional<QSize> readSavedSize();

    // Keeps the clean-up, listens to the window, restores the saved position and turns on close
    // interception.
    QCoro::Task<void> init(WindowManager& manager, ExitCleanup exitCleanup);

    // Forgets the window (it is going away); saves nothing more.
    void detach();
    // Asked before every close of the window; none: the window closes unasked.
    void setCloseCheck(CloseCheck check) { closeCheck_ = std::move(check); }
    // How a close the check allowed ends the application (the quit request's own flow); none: a
    // close hides the window and the application keeps running.
    void setCloseEndsApplication(std::function<void()> endApplication) { endApplication_ = std::move(endApplication); }

    QCoro::Task<void> closeWindow();
    // Concurrent requests share one clean-up and one answer.
    QCoro::Task<ExitAnswer> requestApplicationExit();

    void onWindowResized() override { schedulePersist(); }
    void onWindowMoved() override { schedulePersist(); }
    void onWindowMaximize() override { persist(); }
    void onWindowUnmaximize() override { persist(); }
    void onWindowClose() override;

private:
    void restorePosition();
    void schedulePersist();
    void persist();
    QCoro::Task<void> runExit(std::shared_ptr<SharedOutcome<ExitAnswer>> outcome);
    QCoro::Task<ExitAnswer> prepareApplicationExit();

    WindowManager* manager_ = nullptr;
    ExitCleanup exitCleanup_;
    CloseCheck closeCheck_;
    std::function<void()> endApplication_;
    bool closing_ = false;
    Timer pendingSave_;
    std::shared_ptr<SharedOutcome<ExitAnswer>> pendingExit_;
};

}  // namespace tolvane
