#pragma once

// The entry of App: installs the sanitising debug print, sets the process-wide defaults (the
// theme's font families, a short idle life for pool threads), then runs the start-up body in the
// guarded zone and returns at once. The body resolves the folders, points the log at them,
// prepares the main window (the host's, if it handed one over), attaches the start-up gate, arms
// the window-state service and shows the window.
//
//   AppFrame frame(channels, productionOverrides());   // wiring/
//   bootstrapApp(frame);
//   return application.exec();      // `frame` outlives the event loop

#include "core/state/provider_container.h"
#include "core/window/application_exit_hook.h"
#include "core/window/qt_window_manager.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class MethodChannelRegistry;

// What the entry sets up and keeps for the life of the process.
struct AppFrame {
    // `overrides` replace providers of the root scope (the production wiring, tests).
    explicit AppFrame(MethodChannelRegistry& channels, std::vector<Override> overrides = {})
        : channels(channels), root(std::move(overrides))
    {
    }
    ~AppFrame();

    MethodChannelRegistry& channels;
    // The node agent's exit clean-up (stops it in process mode); none until the supervisor exists.
    std::function<QCoro::Task<void>()> exitCleanup;
    // Runs once the root view's scope exists, before the root view is built (registers the
    // screens and the shell, starts the services the root view owns).
    std::function<void(ProviderContainer& scope)> onRootScope;

    ProviderContainer root;
    // The main window. The host may hand over the one it has shown already before bootstrapApp();
    // start-up then fills that one instead of making its own.
    std::unique_ptr<QWidget> window;
    QtWindowManager* windowManager = nullptr;
    std::unique_ptr<ApplicationExitHook> exitHook;
    // Ends the application once the exit flow answers exit; none: leaves the event loop.
    std::function<void()> quit;
    // Whether the desktop has a tray a hidden window could come back from; none: the platform's
    // answer. Without one, closing the window quits instead of hiding it.
    std::function<bool()> hasSystemTray;
};

void bootstrapApp(AppFrame& frame);

// The start-up body, in order. Folders that cannot be used (a relative BRIVANTA_HOME, one that is
// a file or cannot be written) give a window with the start-up failure page naming the problem;
// its retry checks them again. Another failure before the gate is attached stops it there.
QCoro::Task<void> runStartupBody(AppFrame& frame);

}  // namespace tolvane
