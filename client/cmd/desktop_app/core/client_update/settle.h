#pragma once

// Awaits a task and hands back its failure as a value instead of throwing it, for the steps that
// must go on after a failure (restart after a failed apply, cleanup after a failed install):
//
//   auto stopping = settle(stop());
//   const std::exception_ptr failure = (co_await std::move(stopping)).error;
//
// Every co_await in this module awaits a named task (`co_await std::move(pending)`), never a call
// written inside the co_await: GCC 12 may destroy the temporaries of a co_await expression (the
// arguments of the call) twice, which frees strings and callbacks a coroutine still uses.

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace tolvane {

template <typename T>
struct Settled {
    std::optional<T> value;
    std::exception_ptr error;
};

// A task's value cannot be an exception_ptr itself (the task keeps its own failure in one).
struct SettledVoid {
    std::exception_ptr error;
};

inline QCoro::Task<SettledVoid> settle(QCoro::Task<void> task)
{
    SettledVoid outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template <typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

}  // namespace tolvane
