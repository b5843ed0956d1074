/*
 * Maps each quick button to a start and end on the trim page. The video length is first cut to
 * whole seconds, and the ranges that run to the end keep the exact total as their end.
 */
#include "features/video/domain/trim_quick_ranges.h"

#include <algorithm>

namespace tolvane::video_tools {

std::pair<Micros, Micros> trimQuickRange(TrimQuickRange range, Micros total)
{
    using std::chrono::seconds;
    const qint64 whole = std::chrono::duration_cast<seconds>(total).count();
    switch (range) {
    case TrimQuickRange::first10s:
        return {Micros::zero(), seconds(10)};
    case TrimQuickRange::first30s:
        return {Micros::zero(), seconds(std::clamp<qint64>(whole, 0, 30))};
    case TrimQuickRange::first1m:
        return {Micros::zero(), seconds(std::clamp<qint64>(whole, 0, 60))};
    case TrimQuickRange::last30s:
        // For 45.7 s the start is 15 s and the end 45.7 s; for 20 s the start is held at 0. The
        // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
        return {seconds(std::clamp<qint64>(whole - 30, 0, std::max<qint64>(whole, 0))), total};
    case TrimQuickRange::all:
        break;
    }
    return {Micros::zero(), total};
}

}  // namespace tolvane::video_tools
