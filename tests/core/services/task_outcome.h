#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <variant>

namespace tolvane {

// QCoro::waitFor never returns when the task throws; this runs the task to its end and hands back
// either its value or what it threw.
template <class T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<TaskOutcome<T>> captureOutcome(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template <class T>
TaskOutcome<T> runToEnd(QCoro::Task<T> task)
{
    return QCoro::waitFor(captureOutcome(std::move(task)));
}

} // namespace tolvane
