#pragma once

// The pieces a split makes, computed before the node agent is asked:
//
//   buildVideoSplitSegments({60, 120}, "custom", 3, 60, 150);   // (0,60) (60,60) (120,30)

#include <QString>

#include <stdexcept>
#include <vector>

namespace tolvane::video_tools {

struct SplitPiece {
    double startSeconds = 0;
    double durationSeconds = 0;

    bool operator==(const SplitPiece&) const = default;
};

// Thrown for a mode other than "count", "duration" and "custom"; what() is "不支持的视频分割模式".
class UnsupportedSplitMode : public std::invalid_argument {
public:
    explicit UnsupportedSplitMode(QString mode);
    const QString& mode() const { return mode_; }

private:
    QString mode_;
};

// "count": n equal parts; "duration": pieces of `segmentSeconds` with a shorter last one;
// "custom": the pieces between the points strictly inside (0, total). A non-positive length in
// "duration" gives no pieces.
std::vector<SplitPiece> buildVideoSplitSegments(const std::vector<double>& customPointsSeconds, const QString& mode,
                                                int segmentCount, int segmentSeconds, double totalSeconds);

// The page plans on whole seconds; the last piece still runs to the video's exact end so that no
// tail of the video is lost.
void extendLastPieceTo(std::vector<SplitPiece>& plan, double exactTotalSeconds);

}  // namespace tolvane::video_tools
