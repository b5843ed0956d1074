/*
 * Checks a stored choice against the current time and the exact pause length, and counts the
 * minutes left of a pause.
 */
#include "features/promotion/domain/promotion_choice.h"

#include <algorithm>

namespace tolvane {

bool PromotionChoice::validAt(const QDateTime& now) const
{
    if (decidedAt > now)
        return false;
    if (!pausedUntil)
        return true;
    return decidedAt.msecsTo(*pausedUntil) == kPromotionPauseSeconds * 1000;
}

}  // namespace tolvane

namespace tolvane {

int remainingPauseMinutes(const QDateTime& now, const QDateTime& pausedUntil)
{
    // 90 seconds left give 1; a pause already over is raised to 0.
    const qint64 minutes = now.msecsTo(pausedUntil) / 60'000;
    return int(std::clamp<qint64>(minutes, 0, kPromotionPauseSeconds / 60));
}

}  // namespace tolvane
