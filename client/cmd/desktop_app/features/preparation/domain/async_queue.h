#pragma once

// Events of a stream, buffered until one coroutine takes them: `next()` gives the next event, or
// none once the stream has ended, or rethrows the stream's failure.
//
//   auto queue = std::make_shared<AsyncQueue<Progress>>();
//   handlers.onMessage = [queue](const Progress& p) { queue->push(p); };
//   handlers.onFinished = [queue](const CallStatus& s) { queue->finish(...); };
//   auto next = queue->next();
//   std::optional<Progress> event = co_await next;   // none: the stream has ended

#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

template <class T>
class AsyncQueue : public std::enable_shared_from_this<AsyncQueue<T>> {
public:
    void push(T event)
    {
        if (finished_) {
            return;
        }
        events_.push_back(std::move(event));
        wake();
    }
    // Ends the stream; with an error, `next()` rethrows it after the buffered events.
    void finish(std::exception_ptr error = nullptr)
    {
        if (finished_) {
            return;
        }
        finished_ = true;
        error_ = std::move(error);
        wake();
    }
    bool isFinished() const { return finished_; }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<AsyncQueue> queue) : queue_(std::move(queue)) {}
        bool await_ready() const noexcept { return !queue_->events_.empty() || queue_->finished_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { queue_->waiter_ = waiter; }
        std::optional<T> await_resume()
        {
            if (!queue_->events_.empty()) {
                T event = std::move(queue_->events_.front());
                queue_->events_.pop_front();
                return event;
            }
            if (queue_->error_) {
                std::rethrow_exception(queue_->error_);
            }
            return std::nullopt;
        }

    private:
        std::shared_ptr<AsyncQueue> queue_;
    };

    Awaiter next() { return Awaiter(this->shared_from_this()); }

private:
    void wake()
    {
        if (auto waiter = std::exchange(waiter_, {})) {
            auto keep = this->shared_from_this();
            waiter.resume();
        }
    }

    std::deque<T> events_;
    bool finished_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
};

} // namespace tolvane
