#include "core/window/application_exit_hook.h"

#include "core/async/guarded_launch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvane {

namespace {

// The self-pipe that carries SIGTERM from the signal handler to the event loop.
int signalSockets[2] = {-1, -1};

void onTerminateSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

}  // namespace

ApplicationExitHook::ApplicationExitHook(RequestExit requestExit, Quit quit, QObject* parent)
    : QObject(parent), requestExit_(std::move(requestExit)), quit_(std::move(quit))
{
    if (!quit_) {
        quit_ = [] { QCoreApplication::exit(0); };
    }
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
        signalSockets[0] = signalSockets[1] = -1;
    }
    if (signalSockets[1] >= 0) {
        signalNotifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
        connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
            handleQuitRequest();
        });
        struct sigaction action = {};
        action.sa_handler = onTerminateSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &ApplicationExitHook::commitData,
                Qt::DirectConnection);
    }
}

ApplicationExitHook::~ApplicationExitHook()
{
    if (signalNotifier_) {
        ::signal(SIGTERM, SIG_DFL);
    }
}

void ApplicationExitHook::handleQuitRequest()
{
    launchGuarded(runQuitRequest());
}

QCoro::Task<void> ApplicationExitHook::runQuitRequest()
{
    QPointer<ApplicationExitHook> self(this);
    QCoro::Task<ExitAnswer> asking = requestExit_();
    const ExitAnswer answer = co_await std::move(asking);
    if (self && answer == ExitAnswer::exit) {
        quit_();
    }
}

void ApplicationExitHook::commitData(QSessionManager& manager)
{
    // The session manager waits for this answer, so the flow runs to its end here.
    QEventLoop loop;
    std::optional<ExitAnswer> answer;
    launchGuarded(this, requestExit_(), [&answer, &loop](ExitAnswer result) {
        answer = result;
        loop.quit();
    });
    if (!answer) {
        loop.exec();
    }
    if (answer == ExitAnswer::cancel) {
        manager.cancel();
    }
}

}  // namespace tolvane
