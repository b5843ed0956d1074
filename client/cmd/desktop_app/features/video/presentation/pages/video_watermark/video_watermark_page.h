#pragma once

// Adds a text, an image or a picture-in-picture watermark through one transcode call, writing
// "<name>_watermarked.<ext>" beside the input. The three kinds keep their settings side by side;
// switching the kind changes only which one is sent.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"
#include "features/video/presentation/widgets/video_preview_boxes.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QPointer>

namespace tolvane {

class VideoWatermarkPage : public OneFileToolPage {
    Q_OBJECT
public:
    VideoWatermarkPage(VideoToolContext context, QString initialType, QWidget* parent = nullptr);

    void setWatermarkType(const QString& type);
    void setText(const QString& text);
    void setFontSize(double size);
    void setPosition(int x, int y);
    QCoro::Task<void> pickImage();
    QCoro::Task<void> pickPipVideo();
    const QString& text() const { return text_; }
    const std::optional<QString>& image() const { return image_; }
    // The preview frame while a video is chosen (absent otherwise).
    WatermarkPreviewBox* preview() const { return preview_; }

private:
    // Whether the chosen kind has what it sends.
    bool hasWatermark() const;
    std::optional<OneFileCall> watermarkCall() const;
    QWidget* buildSettings();
    QWidget* withPreview(QWidget* selector);
    void updatePreview();
    static ColorFn accentFor(const QString& type);
    // The card of an image or a video to lay over, made once; it shows `chosen` as it is.
    QWidget* buildAttachmentBox(const std::optional<QString>& chosen, const char* titleKey, const char* title, const char* hintKey,
                                const char* hint, const QString& glyph, std::function<void()> onPick, const QString& key);

    VideoGrpcService& service_;
    VideoFacts facts_;
    QString type_;
    QString text_ = QStringLiteral("© My Video");
    double fontSize_ = 24;
    std::optional<QString> image_;
    std::optional<QString> pip_;
    int x_ = 20;
    int y_ = 20;
    QPointer<WatermarkPreviewBox> preview_;
};

}  // namespace tolvane
