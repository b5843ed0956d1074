#pragma once

// Linux's ways of asking the application to quit — SIGTERM and the session manager's quit
// request — led through the one exit flow: the quit happens only when the flow answers exit.
//
//   ApplicationExitHook hook([] { return WindowStateService::instance().requestApplicationExit(); });

#include "core/window/window_state_service.h"

#include <QObject>

#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace tolvane {

class ApplicationExitHook : public QObject {
    Q_OBJECT
public:
    using RequestExit = std::function<QCoro::Task<ExitAnswer>()>;
    using Quit = std::function<void()>;

    // `quit` defaults to leaving the event loop with exit code 0.
    explicit ApplicationExitHook(RequestExit requestExit, Quit quit = {}, QObject* parent = nullptr);
    ~ApplicationExitHook() override;

    // Runs the exit flow and quits when it answers exit (what SIGTERM does).
    void handleQuitRequest();

private:
    QCoro::Task<void> runQuitRequest();
    void commitData(QSessionManager& manager);

    RequestExit requestExit_;
    Quit quit_;
    QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace tolvane
