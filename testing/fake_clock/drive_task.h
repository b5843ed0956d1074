#pragma once

// Runs a task to its end in a test, moving fake time only as far as the task needs:
//
//   ScopedFakeClock clock;
//   EXPECT_THROW(driveTask(clock, withTimeout(neverEnds(), 150'000)), TimeoutError);
//   EXPECT_EQ(clock.nowMs(), 150'000);
//
// Between steps it processes Qt events (queued calls, deferred deletes), then advances the clock to
// the next due timer. Only without fake timers (work waiting for a real process or socket) does it
// wait for real events, so a task that races real I/O against a fake time-out should be stepped
// with advance() instead. The task's value is returned and its exception rethrown. A
// task still running after `maxFakeMs` of fake time, or after `maxRealMs` of real waiting, throws
// std::runtime_error, so a test that hangs fails instead.

#include "fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace tolvane {

namespace detail {

template <typename T>
struct DrivenOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool done = false;
    std::optional<Value> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<void> recordOutcome(QCoro::Task<T> task, std::shared_ptr<DrivenOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value.emplace();
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

inline void processPendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets real work (a child process, a socket) make progress for up to `ms` of real time.
inline void waitForRealEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace detail

template <typename T>
T driveTask(FakeClock& clock, QCoro::Task<T> task, qint64 maxFakeMs = 24LL * 3600 * 1000,
            int maxRealMs = 5000)
{
    auto outcome = std::make_shared<detail::DrivenOutcome<T>>();
    detail::recordOutcome(std::move(task), outcome);
    const qint64 fakeStart = clock.nowMs();
    QElapsedTimer realWait;
    realWait.start();
    while (true) {
        detail::processPendingEvents();
        if (outcome->done) {
            break;
        }
        const std::optional<qint64> next = clock.nextDueInMs();
        if (next && clock.nowMs() + *next - fakeStart <= maxFakeMs) {
            clock.advance(*next);
            continue;
        }
        if (realWait.elapsed() > maxRealMs) {
            throw std::runtime_error("driveTask: the task did not finish in time");
        }
        detail::waitForRealEvents(20);
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

}  // namespace tolvane
