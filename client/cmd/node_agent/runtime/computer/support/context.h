#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/computer/support/error.h"
#include "runtime/computer/support/timer_queue.h"

namespace computer {

// The errors a context ends with.
inline const Error ErrCanceled = Error::make("context canceled");
inline const Error ErrDeadlineExceeded = Error::make("context deadline exceeded");

namespace detail {
struct ContextState;
}

// Withdraws a function given to Context::afterFunc: true when it had not started. Copies share
// the one registration.
class AfterFuncStop {
public:
    AfterFuncStop() = default;
    bool operator()() const;

private:
    friend class Context;
    AfterFuncStop(std::weak_ptr<detail::ContextState> state, uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<detail::ContextState> state_;
    uint64_t id_ = 0;
};

// A cancellable context with an optional deadline. Children end with their parent; ending is
// thread-safe and happens once. Copies share the same state.
class Context {
public:
    static Context background();

    bool done() const;
    Error err() const;
    std::optional<Clock::time_point> deadline() const;

    // Runs `fn` once when the context ends: at once, on this thread, when it has ended already,
    // else on the thread that ends it. `fn` must be short and must not block. The returned
    // function withdraws it and returns true when it had not started.
    AfterFuncStop afterFunc(std::function<void()> fn) const;

    // Waits until the context ends or `timeout` passes; true when it has ended.
    bool waitFor(Clock::duration timeout) const;

private:
    friend class CancelableContext;
    explicit Context(std::shared_ptr<detail::ContextState> state);
    std::shared_ptr<detail::ContextState> state_;
};

// A child context together with its cancel function. Destroying it does not cancel: callers use
// `cancel()` (or a CancelOnExit) where their work releases the context.
class CancelableContext {
public:
    // A fresh context below the background one.
    CancelableContext();
    static CancelableContext withCancel(const Context& parent);
    static CancelableContext withDeadline(const Context& parent, Clock::time_point deadline);
    static CancelableContext withTimeout(const Context& parent, Clock::duration timeout);

    const Context& ctx() const { return ctx_; }
    void cancel() const;
    // Ends the context with the given reason (a parent's error passed on).
    void cancel(const Error& reason) const;

private:
    explicit CancelableContext(Context ctx);
    Context ctx_;
};

// Cancels a context when the scope ends.
class CancelOnExit {
public:
    explicit CancelOnExit(const CancelableContext& c) : c_(c) {}
    ~CancelOnExit() { c_.cancel(); }
    CancelOnExit(const CancelOnExit&) = delete;
    CancelOnExit& operator=(const CancelOnExit&) = delete;

private:
    CancelableContext c_;
};

} // namespace computer
