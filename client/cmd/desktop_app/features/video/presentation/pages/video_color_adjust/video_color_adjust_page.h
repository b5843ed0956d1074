#pragma once

// Changes brightness, contrast and saturation through one transcode call, writing
// "<name>_adjusted.<ext>" beside the input or into a chosen folder.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

class VideoColorAdjustPage : public OneFileToolPage {
    Q_OBJECT
public:
    explicit VideoColorAdjustPage(VideoToolContext context, QWidget* parent = nullptr);

    double brightness() const { return brightness_; }
    double contrast() const { return contrast_; }
    double saturation() const { return saturation_; }
    void setValues(double brightness, double contrast, double saturation);

private:
    std::optional<OneFileCall> adjustCall() const;
    QWidget* buildSettings();
    // A slider bound to `*target`, with the line showing its value; the slider named `key`.
    QWidget* buildSlider(const QString& label, double* target, double minimum, double maximum, const QString& key);

    VideoGrpcService& service_;
    ColorFn accent_;
    double brightness_ = 0.0;
    double contrast_ = 1.0;
    double saturation_ = 1.0;
};

}  // namespace tolvane
