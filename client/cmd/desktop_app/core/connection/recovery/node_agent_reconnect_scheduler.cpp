/*
 * Runs a bounded loop of attempts: schedule() arms a timer, attemptAndContinue() makes the attempt
 * and goes back to schedule() when it fails. A success, a newer generation or the end of the delay
 * list stops the loop. generation_ and active_ decide together whether a result still counts, so
 * they are checked again after each wait.
 */
#include "core/connection/recovery/node_agent_reconnect_scheduler.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"

#include <algorithm>

namespace tolvane {

namespace {

std::vector<std::chrono::microseconds> checkedDelays(std::vector<std::chrono::microseconds> delays)
{
    const bool valid = !delays.empty()
        && std::all_of(delays.begin(), delays.end(), [](auto delay) { return delay.count() >= 1; });
    if (!valid) {
        throw ArgumentError(QStringLiteral("delays: 必须包含正数退避时长"));
    }
    return delays;
}

// Turns a throwing attempt into false, so it leads to the next delay instead of breaking the
// schedule.
QCoro::Task<bool> awaitIgnoringFailure(std::shared_ptr<SharedFlight<bool>> flight)
{
    try {
        co_return co_await flight->wait();
    } catch (...) {
        co_return false;
    }
}

} // namespace

NodeAgentReconnectScheduler::NodeAgentReconnectScheduler(Attempt attempt, Exhausted onExhausted,
    std::vector<std::chrono::microseconds> delays)
    : attempt_(std::move(attempt)), onExhausted_(std::move(onExhausted)), delays_(checkedDelays(std::move(delays)))
{
}

int NodeAgentReconnectScheduler::beginGeneration()
{
    timer_ = Timer();
    attemptsMade_ = 0;
    active_ = true;
    return ++generation_;
}

void NodeAgentReconnectScheduler::startAfterFailure()
{
    schedule(beginGeneration());
}

QCoro::Task<bool> NodeAgentReconnectScheduler::restartNow()
{
    // A caller that arrives during a restart joins it and starts no new generation.
    if (!inFlightRestart_ || inFlightRestart_->isDone()) {
        inFlightRestart_ = SharedFlight<bool>::start(attemptAndContinue(beginGeneration()));
    }
    const auto flight = inFlightRestart_;
    co_return co_await flight->wait();
}

void NodeAgentReconnectScheduler::schedule(int generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    // attemptsMade_ is also the index of the next delay. With delays of 1, 2 and 4 s,
    // startAfterFailure() arrives with 0 and waits 1 s; after the immediate attempt of
    // restartNow() it is 1, so the next wait is 2 s.
    if (attemptsMade_ < static_cast<int>(delays_.size())) {
        // Cuts to whole milliseconds: 1500 µs waits 1 ms, and less than 1000 µs becomes 0.
        const qint64 delayMs = std::chrono::duration_cast<std::chrono::milliseconds>(
            delays_[static_cast<std::size_t>(attemptsMade_)]).count();
        std::weak_ptr<bool> alive = alive_;
        timer_ = clock().singleShot(delayMs, nullptr, [this, alive, generation] {
            if (alive.expired()) {
                return;
            }
            timer_ = Timer();
            launchGuarded(attemptAndContinue(generation));
        });
        return;
    }
    // Cleared before the callback, so inside onExhausted_ isCurrent() is already false even for
    // the generation passed to it.
    active_ = false;
    timer_ = Timer();
    onExhausted_(generation, attemptsMade_);
}

QCoro::Task<bool> NodeAgentReconnectScheduler::attemptAndContinue(int generation)
{
    // An attempt of an older generation may still be running. Waiting for it keeps the two from
    // overlapping; its result is ignored.
    if (inFlightAttempt_ && !inFlightAttempt_->isDone()) {
        co_await awaitIgnoringFailure(inFlightAttempt_);
        if (!isCurrent(generation)) {
            co_return false;
        }
    }
    if (!isCurrent(generation) || attemptsMade_ >= static_cast<int>(delays_.size())) {
        co_return false;
    }
    const int attemptNumber = ++attemptsMade_;
    const auto flight = SharedFlight<bool>::start(attempt_(generation, attemptNumber));
    inFlightAttempt_ = flight;
    const bool connected = co_await awaitIgnoringFailure(flight);
    if (inFlightAttempt_ == flight) {
        inFlightAttempt_.reset();
    }
    // The generation may have changed during the attempt; then even a successful connection is
    // reported as false and schedules nothing.
    if (!isCurrent(generation)) {
        co_return false;
    }
    if (connected) {
        timer_ = Timer();
        active_ = false;
        co_return true;
    }
    schedule(generation);
    co_return false;
}

} // namespace tolvane
