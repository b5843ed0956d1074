#include "runtime/computer/support/timer_queue.h"

#include <algorithm>

namespace computer {

// A planned wake-up stays while it lies ahead, even when its timer was cancelled before the thread
// ran: request deadlines come in rising order, so the next one then needs no notification. Moving
// it on to the next timer left (the session's end) would make every request wake the thread.
Clock::time_point nextWakeUp(Clock::time_point now, Clock::time_point planned, std::optional<Clock::time_point> earliest)
{
    if (planned <= now)
        return earliest.value_or(Clock::time_point::max());
    return earliest ? std::min(planned, *earliest) : planned;
}

TimerQueue& TimerQueue::instance()
{
    // Never destroyed: contexts may still be cancelled while static objects are torn down.
    static TimerQueue* queue = new TimerQueue;
    return *queue;
}

TimerQueue::TimerQueue()
    : thread_([this] { run(); })
{
    thread_.detach();
}

uint64_t TimerQueue::schedule(Clock::time_point when, std::function<void()> fn)
{
    std::lock_guard lock(mu_);
    const uint64_t id = next_++;
    timers_.emplace(id, std::make_pair(when, std::move(fn)));
    order_.emplace(when, id);
    if (when < wakeAt_) {
        wakeAt_ = when;
        cv_.notify_one();
    }
    return id;
}

void TimerQueue::cancel(uint64_t id)
{
    std::lock_guard lock(mu_);
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    auto [first, last] = order_.equal_range(it->second.first);
    for (auto o = first; o != last; ++o) {
        if (o->second == id) {
            order_.erase(o);
            break;
        }
    }
    timers_.erase(it);
}

void TimerQueue::run()
{
    std::unique_lock lock(mu_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!order_.empty() && order_.begin()->first <= now) {
            auto first = order_.begin();
            const uint64_t id = first->second;
            order_.erase(first);
            auto it = timers_.find(id);
            std::function<void()> fn = std::move(it->second.second);
            timers_.erase(it);
            lock.unlock();
            fn();
            lock.lock();
            continue;
        }
        wakeAt_ = nextWakeUp(now, wakeAt_,
            order_.empty() ? std::nullopt : std::optional<Clock::time_point>(order_.begin()->first));
        if (wakeAt_ == Clock::time_point::max())
            cv_.wait(lock);
        else
            cv_.wait_until(lock, wakeAt_);
    }
}

} // namespace computer
