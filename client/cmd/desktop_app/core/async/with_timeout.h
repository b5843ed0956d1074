#pragma once

// Bounds the wait for a task on the clock in force:
//
//   try {
//       Snapshot snapshot = co_await withTimeout(loadApplicationBootstrap(), 150'000);
//   } catch (const TimeoutError&) { ... }
//
// Ends with the task's value or exception, or with TimeoutError once `ms` have passed. The time-out
// only stops the waiting: the task runs on, and its later result or error is dropped.
//
//   bool ready = co_await withTimeout(readyShot, 20'000);   // a OneShot<bool>, see one_shot.h
//
// A shot is raced as it stands, with no coroutine suspended on it: a shot that never settles
// (its producer closed, or gave up) keeps nothing of the waiter once the time has run out.

#include "core/async/clock.h"
#include "core/async/one_shot.h"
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

// Waits for the first side of `race` to settle, the time-out being one side.
template <typename T>
QCoro::Task<T> awaitRace(std::shared_ptr<TimeoutRace<T>> race, qint64 ms)
{
    const Timer timeout = clock().singleShot(ms, nullptr, [race, ms] {
        race->settle(std::nullopt, std::make_exception_ptr(TimeoutError(ms)));
    });
    co_await TimeoutRaceAwaiter<T>{race.get()};
    if (race->error) {
        std::rethrow_exception(race->error);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*race->value);
    }
}

}  // namespace detail

template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, qint64 ms)
{
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    detail::feedRace(std::move(task), race);
    return detail::awaitRace(std::move(race), ms);
}

// A shot of Unit is awaited as a task of void (QCoro has no task of std::monostate).
template <typename T>
using ShotTaskResult = std::conditional_t<std::is_same_v<T, Unit>, void, T>;

template <typename T>
QCoro::Task<ShotTaskResult<T>> withTimeout(const std::shared_ptr<OneShot<T>>& shot, qint64 ms)
{
    auto race = std::make_shared<detail::TimeoutRace<ShotTaskResult<T>>>();
    // Weak both ways: the callback lives in the shot's own list.
    std::weak_ptr<detail::TimeoutRace<ShotTaskResult<T>>> weakRace = race;
    std::weak_ptr<OneShot<T>> weakShot = shot;
    shot->onSettled([weakRace, weakShot] {
        auto settledRace = weakRace.lock();
        auto settledShot = weakShot.lock();
        if (!settledRace || !settledShot) {
            return;
        }
        if (settledShot->error()) {
            settledRace->settle(std::nullopt, settledShot->error());
        } else {
            settledRace->settle(*settledShot->value(), nullptr);
        }
    });
    return detail::awaitRace(std::move(race), ms);
}

}  // namespace tolvane
