#pragma once

// Cuts a video into consecutive pieces: a number of equal parts, pieces of a fixed length, or the
// pieces between the user's points. The plan is made here and sent whole; the pieces go into a
// free "split_output" folder beside the input, and the last piece runs to the video's exact end.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "features/video/domain/video_split_segments.h"

#include <chrono>

#include <QList>

namespace tolvane {

class VideoSplitPage : public OneFileToolPage {
    Q_OBJECT
public:
    using Micros = std::chrono::microseconds;

    explicit VideoSplitPage(VideoToolContext context, QWidget* parent = nullptr);

    const QString& mode() const { return mode_; }
    const QList<Micros>& splitPoints() const { return points_; }
    void setMode(const QString& mode);
    void setSegmentCount(int count);
    void setSegmentSeconds(int seconds);
    void addSplitPoint();
    void clearSplitPoints();
    void removeSplitPoint(int index);
    int estimatedSegments() const;
    Micros estimatedSegmentDuration() const;
    // The pieces that a run would ask for now.
    std::vector<video_tools::SplitPiece> plan() const;

private:
    std::optional<OneFileCall> splitCall() const;
    QWidget* buildSettings();
    QWidget* buildModeParams();
    QWidget* buildPreview();

    VideoGrpcService& service_;
    ColorFn accent_;
    VideoFacts facts_;
    Micros total_{0};
    QString mode_ = QStringLiteral("count");
    int segmentCount_ = 3;
    int segmentSeconds_ = 60;
    QList<Micros> points_;
};

}  // namespace tolvane
