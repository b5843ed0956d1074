#pragma once

// The cancellation token of one preparation run. `cancel` fires once; `wait` races a task against
// it, so a pending answer no longer holds up a cancelled run.
//
//   auto token = std::make_shared<PreparationCancellation>();
//   auto listed = plugins.listInstalledPlugins(false);
//   auto waiting = token->wait(std::move(listed));
//   auto response = co_await waiting;                // throws PreparationCancelled

#include "features/preparation/domain/async_slot.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace tolvane {

// The run was cancelled through its token.
class PreparationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "PreparationCancelled"; }
};

class PreparationCancellation : public std::enable_shared_from_this<PreparationCancellation> {
public:
    bool cancelled() const { return cancelled_; }
    // Sets the flag and fires the listeners once; later calls change nothing.
    void cancel();

    // `callback` runs once when the token fires (at once if it already has). The returned id
    // removes it again.
    int onCancel(std::function<void()> callback);
    void removeOnCancel(int id);

    // Fails at once with PreparationCancelled when already cancelled; otherwise the outcome of
    // `task` or PreparationCancelled, whichever comes first. `cancelCall` (if given) runs when the
    // token wins, to stop the call behind the task.
    template <class T>
    QCoro::Task<T> wait(QCoro::Task<T> task, std::function<void()> cancelCall = {});

private:
    template <class T>
    static QCoro::Task<void> forward(QCoro::Task<T> task, std::shared_ptr<AsyncSlot<T>> slot)
    {
        try {
            T value = co_await task;
            slot->complete(std::move(value));
        } catch (...) {
            slot->fail(std::current_exception());
        }
    }

    bool cancelled_ = false;
    int nextId_ = 0;
    std::map<int, std::function<void()>> listeners_;
};

template <class T>
QCoro::Task<T> PreparationCancellation::wait(QCoro::Task<T> task, std::function<void()> cancelCall)
{
    if (cancelled_) {
        throw PreparationCancelled();
    }
    auto self = shared_from_this();
    auto slot = std::make_shared<AsyncSlot<T>>();
    const int id = onCancel([slot, cancelCall] {
        if (slot->isDone()) {
            return;
        }
        // The token's outcome first: the call's own cancellation must not win the race.
        slot->fail(std::make_exception_ptr(PreparationCancelled()));
        if (cancelCall) {
            try {
                cancelCall();
            } catch (...) {
                // The call is abandoned either way.
            }
        }
    });
    auto forwarding = forward(std::move(task), slot);
    try {
        auto waiting = slot->wait();
        T value = co_await waiting;
        self->removeOnCancel(id);
        co_return value;
    } catch (...) {
        self->removeOnCancel(id);
        throw;
    }
}

} // namespace tolvane
