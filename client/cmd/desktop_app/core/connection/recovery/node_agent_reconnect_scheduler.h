#pragma once

// The bounded retry schedule of the connector. Each entry starts a new generation that cancels the
// pending wait of the old one; an attempt of an old generation may finish, but its result no
// longer counts.
//
//   restartNow():        attempt 1 at once, then attempts 2..n after delays[1..n-1]
//   startAfterFailure(): attempts 1..n after delays[0..n-1]
//   after the last failed attempt: onExhausted(generation, attempts made)

#include "core/async/timer.h"
#include "core/connection/recovery/shared_flight.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class NodeAgentReconnectScheduler {
public:
    using Attempt = std::function<QCoro::Task<bool>(int generation, int attempt)>;
    using Exhausted = std::function<void(int generation, int attempts)>;

    // Throws ArgumentError "delays: 必须包含正数退避时长" for an empty list or a delay below 1 µs.
    NodeAgentReconnectScheduler(Attempt attempt, Exhausted onExhausted,
        std::vector<std::chrono::microseconds> delays);

    // Single flight: completes after the first attempt of a new generation with its result.
    QCoro::Task<bool> restartNow();
    void startAfterFailure();

    int generation() const { return generation_; }
    bool isActive() const { return active_; }
    bool isCurrent(int generation) const { return active_ && generation == generation_; }
    const std::vector<std::chrono::microseconds>& delays() const { return delays_; }

private:
    int beginGeneration();
    void schedule(int generation);
    QCoro::Task<bool> attemptAndContinue(int generation);

    Attempt attempt_;
    Exhausted onExhausted_;
    std::vector<std::chrono::microseconds> delays_;
    Timer timer_;
    std::shared_ptr<SharedFlight<bool>> inFlightAttempt_;
    std::shared_ptr<SharedFlight<bool>> inFlightRestart_;
    int generation_ = 0;
    int attemptsMade_ = 0;
    bool active_ = false;
    // Guards callbacks that outlive the scheduler.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
