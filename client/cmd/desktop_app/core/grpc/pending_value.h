#pragma once

#include "core/async/owner_gone.h"

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

// A value that arrives later on the UI thread and that one coroutine awaits. Set and awaited on
// the UI thread only, so it needs no lock. If it is neither set nor abandoned, the awaiting
// coroutine stays suspended.
template <class T>
class PendingValue {
public:
    void set(T value)
    {
        value_ = std::move(value);
        if (auto waiter = std::exchange(waiter_, {})) {
            waiter.resume();
        }
    }

    // The value will never come because the owner of the work went away: the awaiting coroutine
    // resumes only to throw OwnerGone and unwind.
    void abandon()
    {
        abandoned_ = true;
        if (auto waiter = std::exchange(waiter_, {})) {
            waiter.resume();
        }
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<PendingValue> pending) : pending_(std::move(pending)) {}
        bool await_ready() const noexcept { return pending_->value_.has_value() || pending_->abandoned_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { pending_->waiter_ = waiter; }
        T await_resume()
        {
            if (!pending_->value_) {
                throw OwnerGone();
            }
            return std::move(*pending_->value_);
        }

    private:
        std::shared_ptr<PendingValue> pending_;
    };

private:
    std::optional<T> value_;
    bool abandoned_ = false;
    std::coroutine_handle<> waiter_;
};

} // namespace tolvane
