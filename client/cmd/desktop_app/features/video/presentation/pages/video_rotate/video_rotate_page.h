#pragma once

// Turns a video by 0, 90, 180 or 270 degrees and mirrors it, through one transcode call. The
// output name tells the transform ("clip_rotate270_hflip.mp4"); with no turn and no mirror there
// is nothing to do and the process button stays disabled, so the input is never named as output.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "features/video/presentation/pages/video_rotate/transform_preview.h"

namespace tolvane {

class VideoRotatePage : public OneFileToolPage {
    Q_OBJECT
public:
    VideoRotatePage(VideoToolContext context, bool initialFlipHorizontal, bool initialFlipVertical,
                    QWidget* parent = nullptr);

    int rotation() const { return rotation_; }
    bool flipHorizontal() const { return flipHorizontal_; }
    void setRotation(int angle);
    void setFlipHorizontal(bool on);
    void setFlipVertical(bool on);
    // "旋转 90° + 水平翻转", or "无变换".
    QString transformDescription() const;

private:
    std::optional<OneFileCall> rotateCall() const;
    QWidget* buildSettings();
    QWidget* withPreview(QWidget* selector);

    VideoGrpcService& service_;
    ColorFn accent_;
    VideoFacts facts_;
    int rotation_ = 0;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
};

}  // namespace tolvane
