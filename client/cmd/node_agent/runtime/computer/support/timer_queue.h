#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace computer {

using Clock = std::chrono::system_clock;

// Until when the timer thread sleeps, awake at `now` with `planned` as its last planned wake-up and
// `earliest` the first timer left; Clock::time_point::max() for no end.
Clock::time_point nextWakeUp(Clock::time_point now, Clock::time_point planned, std::optional<Clock::time_point> earliest);

// One background thread that runs short callbacks at points in time (context deadlines). The
// callbacks only cancel contexts; they never touch the pipes or an environment.
class TimerQueue {
public:
    static TimerQueue& instance();

    uint64_t schedule(Clock::time_point when, std::function<void()> fn);
    void cancel(uint64_t id);

private:
    TimerQueue();
    void run();

    std::mutex mu_;
    std::condition_variable cv_;
    std::multimap<Clock::time_point, uint64_t> order_;
    std::map<uint64_t, std::pair<Clock::time_point, std::function<void()>>> timers_;
    uint64_t next_ = 1;
    // When the thread wakes up next on its own; a new timer due before that wakes it earlier.
    Clock::time_point wakeAt_ = Clock::time_point::max();
    std::thread thread_;
};

} // namespace computer
