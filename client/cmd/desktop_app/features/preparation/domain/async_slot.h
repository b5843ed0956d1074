#pragma once

// One value (or failure) that arrives later on the UI thread and that one coroutine awaits. The
// first outcome wins; later ones are ignored, so racing producers may all report.
//
//   auto slot = std::make_shared<AsyncSlot<int>>();
//   startSomething([slot](int v) { slot->complete(v); });
//   auto waiting = slot->wait();
//   int value = co_await waiting;

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

template <class T>
class AsyncSlot : public std::enable_shared_from_this<AsyncSlot<T>> {
public:
    bool isDone() const { return done_; }

    void complete(T value)
    {
        if (done_) {
            return;
        }
        value_ = std::move(value);
        settle();
    }
    void fail(std::exception_ptr error)
    {
        if (done_) {
            return;
        }
        error_ = std::move(error);
        settle();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<AsyncSlot> slot) : slot_(std::move(slot)) {}
        bool await_ready() const noexcept { return slot_->done_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { slot_->waiter_ = waiter; }
        T await_resume()
        {
            if (slot_->error_) {
                std::rethrow_exception(slot_->error_);
            }
            return std::move(*slot_->value_);
        }

    private:
        std::shared_ptr<AsyncSlot> slot_;
    };

    // Only one coroutine may wait.
    Awaiter wait() { return Awaiter(this->shared_from_this()); }

private:
    void settle()
    {
        done_ = true;
        if (auto waiter = std::exchange(waiter_, {})) {
            // The waiter may drop the last owner of this slot while it runs.
            auto keep = this->shared_from_this();
            waiter.resume();
        }
    }

    bool done_ = false;
    std::optional<T> value_;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
};

} // namespace tolvane
