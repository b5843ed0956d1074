#pragma once

// Starts asynchronous work that nobody awaits, without losing its errors:
//
//   launchGuarded(deleteProject(id));                       // a running task
//   launchGuarded([this] { return refresh(); });            // a coroutine factory, kept alive
//   launchGuarded(this, loadList(), [this](QList<Item> items) { show(items); });
//
// An exception escaping the work goes to reportUnhandledError() (unhandled_error.h) and the
// process keeps running. QCoro tasks start eagerly, so the work is already under way; these
// functions only watch it to its end.
//
// The factory form keeps the callable (and so the lambda's captures) alive until the coroutine
// has finished, which a coroutine lambda called in place does not. The bound form calls `onDone`
// with the result only while `context` is alive; errors are reported either way.

#include "core/async/unhandled_error.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace tolvane {

namespace detail {

template <typename T>
QCoro::Task<void> watchGuarded(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}

template <typename Factory>
QCoro::Task<void> runGuardedFactory(Factory factory)
{
    try {
        co_await factory();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}

template <typename T, typename Callback>
QCoro::Task<void> watchGuardedBound(QPointer<QObject> context, QCoro::Task<T> task,
                                    Callback onDone)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (context) {
                onDone();
            }
        } else {
            auto value = co_await std::move(task);
            if (context) {
                onDone(std::move(value));
            }
        }
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}

}  // namespace detail

template <typename T>
void launchGuarded(QCoro::Task<T>&& task)
{
    detail::watchGuarded(std::move(task));
}

template <typename Factory>
    requires std::is_invocable_v<Factory&>
void launchGuarded(Factory factory)
{
    detail::runGuardedFactory(std::move(factory));
}

template <typename T, typename Callback>
void launchGuarded(QObject* context, QCoro::Task<T>&& task, Callback onDone)
{
    detail::watchGuardedBound(QPointer<QObject>(context), std::move(task), std::move(onDone));
}

}  // namespace tolvane
