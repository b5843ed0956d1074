#pragma once

// A server stream as a coroutine reads it: the call's handlers fill an inbox, and the reader
// takes one message (or the end) at a time. The StreamReading handle cancels the call; aborting
// the inbox wakes a reader whose call was cancelled and will never finish.
//
//   auto inbox = std::make_shared<ServerStreamInbox<RunEvent>>();
//   StreamReading reading = openWatch(after, inbox->handlers());
//   for (;;) {
//       auto next = co_await inbox->next();
//       if (!next.message) break;         // next.end says how the call ended
//   }

#include "core/grpc/call_result.h"
#include "core/grpc/stream_call_state.h"

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

// Cancels the call it stands for when cancelled or destroyed.
class StreamReading {
public:
    StreamReading() = default;
    explicit StreamReading(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    StreamReading(StreamReading&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    StreamReading& operator=(StreamReading&& other) noexcept
    {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    StreamReading(const StreamReading&) = delete;
    StreamReading& operator=(const StreamReading&) = delete;
    ~StreamReading() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(cancel_, {}))
            cancel();
    }

private:
    std::function<void()> cancel_;
};

// The StreamReading of a call opened through core/grpc: cancelling it cancels the call.
template <class Call>
StreamReading readingOf(Call call)
{
    std::shared_ptr<typename Call::element_type> shared(std::move(call));
    return StreamReading([shared] { shared->cancel(); });
}

template <class Message>
class ServerStreamInbox : public std::enable_shared_from_this<ServerStreamInbox<Message>> {
public:
    struct Next {
        std::optional<Message> message;
        // Set when no message is left: the call's end, or a cancelled status after abort().
        CallStatus end;
    };

    StreamHandlers<Message> handlers()
    {
        std::weak_ptr<ServerStreamInbox> weak = this->shared_from_this();
        StreamHandlers<Message> handlers;
        handlers.onMessage = [weak](const Message& message) {
            if (auto inbox = weak.lock())
                inbox->push(message);
        };
        handlers.onFinished = [weak](const CallStatus& end) {
            if (auto inbox = weak.lock())
                inbox->finish(end);
        };
        return handlers;
    }

    void push(Message message)
    {
        if (ended_)
            return;
        messages_.push_back(std::move(message));
        wake();
    }

    void finish(CallStatus end)
    {
        if (ended_)
            return;
        end_ = std::move(end);
        ended_ = true;
        wake();
    }

    // The reader stops waiting; messages not yet taken are dropped.
    void abort()
    {
        messages_.clear();
        CallStatus cancelled;
        cancelled.status = grpc::Status::CANCELLED;
        finish(std::move(cancelled));
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<ServerStreamInbox> inbox) : inbox_(std::move(inbox)) {}
        bool await_ready() const noexcept { return inbox_->ready(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { inbox_->waiter_ = waiter; }
        Next await_resume() { return inbox_->take(); }

    private:
        std::shared_ptr<ServerStreamInbox> inbox_;
    };

    Awaiter next() { return Awaiter(this->shared_from_this()); }

private:
    bool ready() const { return !messages_.empty() || ended_; }

    Next take()
    {
        Next next;
        if (!messages_.empty()) {
            next.message = std::move(messages_.front());
            messages_.pop_front();
        } else {
            next.end = end_;
        }
        return next;
    }

    // Resumes only a reader that is suspended here; a running one sees the change when it asks.
    void wake()
    {
        if (auto waiter = std::exchange(waiter_, {}))
            waiter.resume();
    }

    std::deque<Message> messages_;
    CallStatus end_;
    bool ended_ = false;
    std::coroutine_handle<> waiter_;
};

} // namespace tolvane
