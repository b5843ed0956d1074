/*
 * Runs each start-up attempt as a coroutine that lets the loader and the minimum splash time pass
 * side by side, then turns the outcome into a phase. start() and retry() raise attempt_ and launch
 * load() with the new number; after its waits load() compares the two, so only the latest attempt
 * may change the phase.
 */
#include "core/startup/gate/startup_gate_controller.h"

#include "core/async/delay.h"
#include "core/async/guarded_launch.h"
#include "core/async/with_timeout.h"
#include "core/log/log.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace tolvane {

namespace {

struct AttemptOutcome {
    std::optional<AppBootstrapSnapshot> snapshot;
    std::exception_ptr error;
};

// Keeps a failure as data instead of letting it escape, so load() can hold back an early error
// until the splash time is over.
QCoro::Task<void> recordOutcome(QCoro::Task<AppBootstrapSnapshot> attempt,
                                std::shared_ptr<AttemptOutcome> outcome)
{
    try {
        outcome->snapshot = co_await std::move(attempt);
    } catch (...) {
        outcome->error = std::current_exception();
    }
}

}  // namespace

StartupGateController::StartupGateController(Loader loader, qint64 minimumSplashMs,
                                             qint64 startupTimeoutMs, ErrorLog logError,
                                             QObject* parent)
    : QObject(parent), loader_(std::move(loader)), minimumSplashMs_(minimumSplashMs),
      startupTimeoutMs_(startupTimeoutMs), logError_(std::move(logError))
{
    if (!logError_) {
        logError_ = [](const QString& message, const LogDetails& details) { Log::e(message, details); };
    }
}

void StartupGateController::start()
{
    launchGuarded(load(++attempt_));
}

void StartupGateController::retry()
{
    snapshot_.reset();
    setPhase(Phase::loading);
    start();
}

QCoro::Task<void> StartupGateController::load(quint64 attempt)
{
    QPointer<StartupGateController> self(this);
    auto outcome = std::make_shared<AttemptOutcome>();
    // The time-out only stops the waiting; the loader's work goes on in the background.
    QCoro::Task<void> timed = recordOutcome(withTimeout(loader_(), startupTimeoutMs_), outcome);
    // Both are awaited to the end, so nothing but the splash shows before the minimum time.
    co_await delay(minimumSplashMs_);
    // The load has been running during the delay: with a 420 ms minimum, a load of 100 ms ends the
    // splash at 420 and one of 900 ms at 900.
    co_await std::move(timed);
    // The controller may be gone after the waits, so self is tested before the member attempt_ is
    // read.
    if (!self || attempt != attempt_) {
        co_return;
    }
    if (outcome->error) {
        logError_(QStringLiteral("应用启动准备失败"), {.error = LogError(outcome->error)});
        setPhase(Phase::failed);
        co_return;
    }
    // Stored before the phase changes, because setPhase() emits changed() and a listener may read
    // the snapshot right away.
    snapshot_ = std::move(outcome->snapshot);
    setPhase(Phase::ready);
}

void StartupGateController::setPhase(Phase phase)
{
    phase_ = phase;
    emit changed();
}

}  // namespace tolvane
