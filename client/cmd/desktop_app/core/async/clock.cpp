/*
 * Packs one-shot and repeating requests into a shared slot, which the clock schedules and the
 * returned Timer holds. Which clock answers is one process-wide pointer. Each scope saves the
 * pointer it replaces, so nesting needs no separate stack.
 */
#include "core/async/clock.h"

#include "core/async/misuse_check.h"
#include "core/async/system_clock.h"

#include <algorithm>

namespace tolvane {

namespace {

Clock*& overrideSlot()
{
    static Clock* current = nullptr;
    return current;
}

}  // namespace

Timer Clock::singleShot(qint64 ms, QObject* context, std::function<void()> callback)
{
    return start(std::max<qint64>(ms, 0), false, context, std::move(callback));
}

Timer Clock::periodic(qint64 intervalMs, QObject* context, std::function<void()> callback)
{
    requireUsage(intervalMs > 0, "Clock::periodic: the interval must be positive");
    return start(intervalMs, true, context, std::move(callback));
}

Timer Clock::start(qint64 delayMs, bool periodic, QObject* context, std::function<void()> callback)
{
    requireUsage(static_cast<bool>(callback), "Clock: a timer needs a callback");
    auto slot = std::make_shared<detail::TimerSlot>();
    slot->callback = std::move(callback);
    slot->context = context;
    slot->hasContext = context != nullptr;
    slot->periodic = periodic;
    slot->intervalMs = delayMs;
    // The slot is filled in first, because schedule() reads it and may set its release hook.
    schedule(slot, delayMs);
    return Timer(slot);
}

Clock& clock()
{
    if (Clock* replacement = overrideSlot()) {
        return *replacement;
    }
    static SystemClock system;
    return system;
}

ScopedClock::ScopedClock(Clock& replacement)
    : replacement_(&replacement), previous_(overrideSlot())
{
    overrideSlot() = replacement_;
}

ScopedClock::~ScopedClock()
{
    // If outer A ended before inner B, B would later put the ended A back in force.
    requireUsage(overrideSlot() == replacement_, "ScopedClock: scopes ended out of order");
    overrideSlot() = previous_;
}

}  // namespace tolvane
