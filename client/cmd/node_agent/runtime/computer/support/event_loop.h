#pragma once

#include <functional>
#include <memory>

#include "runtime/computer/support/context.h"

namespace computer {

// The loop of one thread: it waits on a descriptor and a wake-up eventfd with poll(), and runs
// the tasks that other threads post, so that every call into an environment happens on the
// thread that owns the loop. Context ends wake it; no pipe is ever closed from another thread.
class EventLoop {
public:
    using Task = std::function<void()>;
    using Post = std::function<void(Task)>;

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop of the calling thread, made on first use.
    static EventLoop& current();

    // A thread-safe handle that queues a task on this loop; it stays safe after the loop is gone.
    Post poster() const;

    // Runs the tasks posted so far.
    void runPending();

    // Waits until `fd` is ready for `events` (POLLIN or POLLOUT) or `ctx` ends, running posted
    // tasks meanwhile. Returns the context's error when it ended first.
    Error waitFd(const Context& ctx, int fd, short events);

    // Runs posted tasks until `ctx` ends.
    void runUntil(const Context& ctx);

private:
    struct Shared;
    Error wait(const Context& ctx, int fd, short events);
    std::shared_ptr<Shared> shared_;
};

} // namespace computer
