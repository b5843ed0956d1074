#pragma once

// Runs blocking work (copies, hashing, folder walks) on the global thread pool, or on the pool
// given, and resumes the awaiting coroutine on its own thread with the work's value, or rethrows
// the work's exception there unchanged.
//
//   QCoro::Task<bool> comparing = runOnWorker([a, b] { return sameFileContent(a, b); });
//   const bool same = co_await std::move(comparing);
//   QCoro::Task<QImage> decoding = runOnWorker(pictureDecoders(), [path] { return decode(path); });
//
// The work must not touch objects of the UI thread; what it captures by reference must live in
// the awaiting coroutine's frame, which stays suspended until the work ends. It is held open in
// WorksOnWorkers from its handing over until the coroutine has its value.

#include "core/async/works_on_workers.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tolvane {

template <typename Work, typename Value = std::invoke_result_t<Work&>>
QCoro::Task<Value> runOnWorker(QThreadPool& pool, Work work)
{
    struct Outcome {
        std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>> value{};
        std::exception_ptr error;
    };
    std::shared_ptr<WorkOnWorker> handedOver = WorksOnWorkers::begin();
    // The outcome travels in a holder the coroutine empties, not in the future's store: the
    // worker's task and the future's watcher go a moment after the coroutine resumes, on their
    // own threads' turns, and a copy kept there would hold a large value (a decoded picture) after
    // its user let it go. The exception travels as a value: a QFuture keeps only QException types
    // intact.
    auto outcome = std::make_shared<Outcome>();
    QFuture<void> running = QtConcurrent::run(&pool, [work = std::move(work), outcome]() mutable {
        try {
            if constexpr (std::is_void_v<Value>) {
                work();
            } else {
                outcome->value.emplace(work());
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await running;
    // Given back: the awaiting coroutine goes on from here in this same turn, and what it starts
    // next is open before this work is not.
    handedOver.reset();
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<Value>) {
        Value value = std::move(*outcome->value);
        outcome->value.reset();
        co_return value;
    }
}

template <typename Work, typename Value = std::invoke_result_t<Work&>>
QCoro::Task<Value> runOnWorker(Work work)
{
    return runOnWorker<Work, Value>(*QThreadPool::globalInstance(), std::move(work));
}

}  // namespace tolvane
