/*
 * Plans a split as a list of start and duration pairs in seconds, by count, by fixed length or at
 * chosen points. extendLastPieceTo then stretches a finished plan to the exact length of the
 * video.
 */
#include "features/video/domain/video_split_segments.h"

#include <algorithm>

namespace tolvane::video_tools {

UnsupportedSplitMode::UnsupportedSplitMode(QString mode)
    : std::invalid_argument("不支持的视频分割模式"), mode_(std::move(mode))
{
}

std::vector<SplitPiece> buildVideoSplitSegments(const std::vector<double>& customPointsSeconds, const QString& mode,
                                                int segmentCount, int segmentSeconds, double totalSeconds)
{
    std::vector<SplitPiece> plan;
    if (mode == u"count") {
        if (segmentCount <= 0) {
            return plan;
        }
        const double length = totalSeconds / segmentCount;
        for (int i = 0; i < segmentCount; ++i) {
            // Each start is multiplied out from the index instead of summed, so rounding errors do
            // not build up over many pieces.
            plan.push_back({i * length, length});
        }
        return plan;
    }
    if (mode == u"duration") {
        if (segmentSeconds <= 0) {
            return plan;
        }
        // A total of 100 with pieces of 30 gives starts 0, 30, 60 and 90, the last lasting 10. The
        // strict comparison avoids an empty piece when the total is an exact multiple.
        for (double start = 0; start < totalSeconds; start += segmentSeconds) {
            plan.push_back({start, std::min<double>(segmentSeconds, totalSeconds - start)});
        }
        return plan;
    }
    if (mode == u"custom") {
        std::vector<double> bounds{0};
        for (double point : customPointsSeconds) {
            if (point > 0 && point < totalSeconds) {
                bounds.push_back(point);
            }
        }
        // std::unique drops only neighbouring equals, so the sort must come first; a repeated
        // point would otherwise make a piece of zero length. The total is appended afterwards
        // because each kept point lies below it.
        std::sort(bounds.begin(), bounds.end());
        bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
        bounds.push_back(totalSeconds);
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            plan.push_back({bounds[i], bounds[i + 1] - bounds[i]});
        }
        return plan;
    }
    throw UnsupportedSplitMode(mode);
}

void extendLastPieceTo(std::vector<SplitPiece>& plan, double exactTotalSeconds)
{
    if (plan.empty()) {
        return;
    }
    SplitPiece& last = plan.back();
    // Only lengthens: a last piece of (120, 30) becomes (120, 30.4) for an exact total of 150.4,
    // while a smaller total changes nothing.
    if (exactTotalSeconds > last.startSeconds + last.durationSeconds) {
        last.durationSeconds = exactTotalSeconds - last.startSeconds;
    }
}

}  // namespace tolvane::video_tools
