/*
 * Blocks handlers on a condition variable that open() signals, with timed wake-ups because a
 * cancelled call signals nothing.
 */
#include "testing/fake_node_agent/reply_gate.h"

#include "testing/fake_node_agent/cancel_poll.h"

#include <chrono>

namespace tolvane::test {

void ReplyGate::open()
{
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

void ReplyGate::close()
{
    std::lock_guard lock(mutex_);
    open_ = false;
}

bool ReplyGate::isOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

bool ReplyGate::wait(const std::function<bool()>& abandoned)
{
    CancelPoll poll;
    std::unique_lock lock(mutex_);
    ++waiting_;
    // `abandoned` runs with the mutex held, so it must not call this gate. An already open gate
    // returns true without asking it.
    while (!open_ && !abandoned()) {
        changed_.wait_for(lock, poll.next());
    }
    --waiting_;
    return open_;
}

int ReplyGate::waiting() const
{
    std::lock_guard lock(mutex_);
    return waiting_;
}

} // namespace tolvane::test
