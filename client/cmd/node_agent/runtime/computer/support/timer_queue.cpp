#include "runtime/computer/support/timer_queue.h"

namespace computer {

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
        if (order_.empty()) {
            wakeAt_ = Clock::time_point::max();
            cv_.wait(lock);
            continue;
        }
        auto first = order_.begin();
        // A copy: the entry may be cancelled and freed while this thread waits.
        const Clock::time_point when = first->first;
        if (Clock::now() < when) {
            wakeAt_ = when;
            cv_.wait_until(lock, when);
            continue;
        }
        const uint64_t id = first->second;
        order_.erase(first);
        auto it = timers_.find(id);
        std::function<void()> fn = std::move(it->second.second);
        timers_.erase(it);
        lock.unlock();
        fn();
        lock.lock();
    }
}

} // namespace computer
