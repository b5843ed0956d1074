#pragma once

// Crops the frame to a preset ratio or a typed rectangle through one transcode call, writing
// "<name>_cropped.<ext>" beside the input. Typed values keep the rectangle inside the frame on
// both axes.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "features/video/presentation/pages/video_crop/crop_preview_frame.h"

#include "features/video/domain/video_crop_parameters.h"

#include <QPointer>

#include <QLineEdit>

namespace tolvane {

class VideoCropPage : public OneFileToolPage {
    Q_OBJECT
public:
    explicit VideoCropPage(VideoToolContext context, QWidget* parent = nullptr);

    const video_tools::CropRect& rect() const { return rect_; }
    CropPreviewFrame* preview() const { return preview_; }
    void applyAspectRatio(const QString& ratio);
    // A typed custom value; false (nothing stored) when it would leave the frame. The drawn box,
    // the caption and the output size follow it.
    bool setCustomValue(video_tools::CropField field, int value);

private:
    void take(const VideoMetadata& metadata);
    std::optional<OneFileCall> cropCall() const;
    QWidget* buildSettings();
    QWidget* withPreview(QWidget* selector);
    // "原始: W×H → 裁剪后: w×h" and "{width} × {height} 像素" for the rectangle now.
    QString captionText() const;
    QString outputSizeText() const;

    VideoGrpcService& service_;
    ColorFn accent_;
    VideoFacts facts_;
    int width_ = 0;
    int height_ = 0;
    video_tools::CropRect rect_;
    QString ratio_ = QStringLiteral("original");
    QPointer<CropPreviewFrame> preview_;  // while a video is chosen
};

}  // namespace tolvane
