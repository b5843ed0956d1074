#pragma once

// Applies one whole-picture filter (grayscale, sepia, negative, vignette) through one transcode
// call, writing "<name>_filtered.<ext>" beside the input or into a chosen folder.

#include "features/video/presentation/pages/common/video_tool_page_base.h"

#include "brivanta/facade/video/video_transcode.pb.h"

namespace tolvane {

class VideoFilterPage : public VideoToolPageBase {
    Q_OBJECT
public:
    using FilterType = brivanta::facade::video::VideoFilterParams_FilterType;

    explicit VideoFilterPage(VideoToolContext context, QWidget* parent = nullptr);

    FilterType selectedFilter() const { return selected_; }
    void selectFilter(FilterType filter);

protected:
    bool loadsMetadata() const override { return false; }
    QString wantedOutputPath(const QString& input) const override;
    QCoro::Task<VideoRunOutcome> runCall(QString input, QString output) override;
    QWidget* buildSettings() override;
    QWidget* buildInfoPanel() override { return nullptr; }

private:
    FilterType selected_ = brivanta::facade::video::VideoFilterParams_FilterType_FILTER_GRAYSCALE;
};

}  // namespace tolvane
