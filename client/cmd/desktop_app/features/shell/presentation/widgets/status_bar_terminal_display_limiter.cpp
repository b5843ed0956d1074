/*
 * Counts display turns per key, remembering the last counted tick so that redraws within it add
 * nothing.
 */
#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"

namespace tolvane {

void StatusBarTerminalDisplayLimiter::markDisplayed(const QString& key, int tick)
{
    if (!canDisplay(key)) {
        return;
    }
    const auto last = lastDisplayedTick_.constFind(key);
    // Two calls at tick 5 count once; one at tick 6 counts again.
    if (last != lastDisplayedTick_.constEnd() && *last == tick) {
        return;
    }
    displayCounts_[key] += 1;
    lastDisplayedTick_[key] = tick;
}

void StatusBarTerminalDisplayLimiter::retainKeys(const QSet<QString>& keys)
{
    for (auto it = displayCounts_.begin(); it != displayCounts_.end();) {
        it = keys.contains(it.key()) ? std::next(it) : displayCounts_.erase(it);
    }
    // Both maps are pruned alike, so a key that returns later starts from zero.
    for (auto it = lastDisplayedTick_.begin(); it != lastDisplayedTick_.end();) {
        it = keys.contains(it.key()) ? std::next(it) : lastDisplayedTick_.erase(it);
    }
}

}  // namespace tolvane
