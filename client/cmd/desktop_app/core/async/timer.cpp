/*
 * Stops and fires timers through a slot shared by the handle and the clock. Stopping clears the
 * slot's flag, which an expiry checks first, so one that arrives late does nothing.
 */
#include "core/async/timer.h"

#include "core/async/unhandled_error.h"

namespace tolvane {

namespace detail {

void TimerSlot::stop()
{
    if (!active) {
        return;
    }
    active = false;
    // The callback may be running right now: fireTimer runs a copy, so dropping it is safe.
    callback = nullptr;
    if (auto dropBackend = std::exchange(release, nullptr)) {
        dropBackend();
    }
}

void fireTimer(const std::shared_ptr<TimerSlot>& slot)
{
    if (!slot->active) {
        return;
    }
    if (!slot->contextAlive()) {
        slot->stop();
        return;
    }
    std::function<void()> callback = slot->callback;
    if (!slot->periodic) {
        // Stopped before the callback, so isActive() is already false while a single-shot callback
        // runs.
        slot->stop();
    }
    try {
        callback();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}

}  // namespace detail

Timer::Timer(std::shared_ptr<detail::TimerSlot> slot) : slot_(std::move(slot)) {}

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other) {
        // Without this the old timer could go on firing, since the clock holds its slot too.
        cancel();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

Timer::~Timer()
{
    cancel();
}

void Timer::cancel()
{
    if (slot_) {
        slot_->stop();
        slot_.reset();
    }
}

bool Timer::isActive() const
{
    return slot_ && slot_->active && slot_->contextAlive();
}

}  // namespace tolvane
