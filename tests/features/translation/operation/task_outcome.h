#pragma once

// Starts a task and keeps its outcome for the test to wait on with pumpUntil.
//
//   auto run = startTask(controller.run({request}));
//   ASSERT_TRUE(test::pumpUntil([&] { return run->done; }));

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace tolvane::test {

template <class T>
struct TaskOutcome {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

// Keeps what `task` ends with in `outcome`.
template <class T>
QCoro::Task<void> keepOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        outcome->value = co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

template <class T>
std::shared_ptr<TaskOutcome<T>> startTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    keepOutcome(std::move(task), outcome);
    return outcome;
}

} // namespace tolvane::test
