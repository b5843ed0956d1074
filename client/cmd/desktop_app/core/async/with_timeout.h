#pragma once

// Bounds the wait for a task on the clock in force:
//
//   try {
//       Snapshot snapshot = co_await withTimeout(loadApplicationBootstrap(), 150'000);
//   } catch (const TimeoutError&) { ... }
//
// Ends with the task's value or exception, or with TimeoutError once `ms` have passed. The time-out
// only stops the waiting: the task runs on, and its later result or error is dropped.

#include "core/async/clock.h"
#include "core/async/timeout_error.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace tolvane {

namespace detail {

// The outcome of a task racing its time-out; the first side to settle wins.
template <typename T>
struct TimeoutRace {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool settled = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    void settle(std::optional<Value> result, std::exception_ptr failure)
    {
        if (settled) {
            return;
        }
        settled = true;
        value = std::move(result);
        error = std::move(failure);
        if (auto resumeWaiter = std::exchange(waiter, {})) {
            resumeWaiter.resume();
        }
    }
};

template <typename T>
QCoro::Task<void> feedRace(QCoro::Task<T> task, std::shared_ptr<TimeoutRace<T>> race)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->settle(std::monostate{}, nullptr);
        } else {
            race->settle(co_await std::move(task), nullptr);
        }
    } catch (...) {
        race->settle(std::nullopt, std::current_exception());
    }
}

// Holds a plain pointer: GCC 12 may destroy a co_await operand with a non-trivial destructor
// twice, and the coroutine's own `race` keeps the race alive anyway.
template <typename T>
struct TimeoutRaceAwaiter {
    TimeoutRace<T>* race;

    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> awaiting) { race->waiter = awaiting; }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, qint64 ms)
{
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    detail::feedRace(std::move(task), race);
    const Timer timeout = clock().singleShot(ms, nullptr, [race, ms] {
        race->settle(std::nullopt, std::make_exception_ptr(TimeoutError(ms)));
    });
    co_await detail::TimeoutRaceAwaiter<T>{race.get()};
    if (race->error) {
        std::rethrow_exception(race->error);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*race->value);
    }
}

}  // namespace tolvane
