#pragma once

// Applies one whole-picture filter (grayscale, sepia, negative, vignette) through one transcode
// call, writing "<name>_filtered.<ext>" beside the input or into a chosen folder.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "brivanta/facade/video/video_transcode.pb.h"

namespace tolvane {

class VideoFilterPage : public OneFileToolPage {
    Q_OBJECT
public:
    using FilterType = brivanta::facade::video::VideoFilterParams_FilterType;

    explicit VideoFilterPage(VideoToolContext context, QWidget* parent = nullptr);

    void selectFilter(FilterType filter);

private:
    std::optional<OneFileCall> filterCall() const;
    QWidget* buildSettings();

    VideoGrpcService& service_;
    ColorFn accent_;
    FilterType selected_ = brivanta::facade::video::VideoFilterParams_FilterType_FILTER_GRAYSCALE;
};

}  // namespace tolvane
