/*
 * Keeps fake time as an offset from a start date and fires timers from an ordered queue as advance
 * moves that offset.
 */
#include "fake_clock/fake_clock.h"

#include "core/async/misuse_check.h"

namespace tolvane {

FakeClock::FakeClock(QDateTime startUtc) : startUtc_(std::move(startUtc)) {}

QDateTime FakeClock::nowUtc() const
{
    return startUtc_.addMSecs(nowMs_);
}

void FakeClock::schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs)
{
    // The sequence number breaks ties, so timers due at the same moment fire in the order they
    // were scheduled.
    queue_.emplace(DueKey{nowMs_ + delayMs, nextSequence_++}, slot);
}

void FakeClock::advance(qint64 ms)
{
    requireUsage(ms >= 0, "FakeClock::advance: the step must not be negative");
    requireUsage(!advancing_, "FakeClock::advance: called again from a timer callback");
    advancing_ = true;
    const qint64 target = nowMs_ + ms;
    while (!queue_.empty() && queue_.begin()->first.first <= target) {
        const auto next = queue_.begin();
        const qint64 due = next->first.first;
        const std::shared_ptr<detail::TimerSlot> slot = next->second.lock();
        // Erased before firing, because the callback may schedule timers and change the queue.
        queue_.erase(next);
        if (!slot || !slot->active) {
            continue;
        }
        // Callbacks see their own due time. In advance(100), a timer firing at 30 that schedules
        // 50 more is due at 80 and still fires.
        nowMs_ = due;
        detail::fireTimer(slot);
        if (slot->periodic && slot->active) {
            queue_.emplace(DueKey{due + slot->intervalMs, nextSequence_++}, slot);
        }
    }
    nowMs_ = target;
    advancing_ = false;
}

void FakeClock::prune() const
{
    // Drops timers that can no longer fire, so they affect neither the count nor the next due
    // time.
    std::erase_if(queue_, [](const auto& entry) {
        const auto slot = entry.second.lock();
        return !slot || !slot->active || !slot->contextAlive();
    });
}

int FakeClock::pendingTimerCount() const
{
    prune();
    return static_cast<int>(queue_.size());
}

std::optional<qint64> FakeClock::nextDueInMs() const
{
    prune();
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.begin()->first.first - nowMs_;
}

}  // namespace tolvane
