#pragma once

// A quick tool that takes a video and one more file (music, a new audio track, subtitles): both
// are chosen, then one call writes "<video>_processed.<ext>" beside the video.

#include "features/video/presentation/pages/common/video_tool_page_base.h"

#include <functional>

namespace tolvane {

struct VideoAttachmentResult {
    bool success = false;
    QString outputPath;
    std::optional<QString> error;
};

struct VideoAttachmentTool {
    QString title;
    QString description;
    QString glyph;
    QStringList videoExtensions;
    QStringList attachmentExtensions;
    QString attachmentLabel;
    QString actionLabel;
    std::function<QCoro::Task<VideoAttachmentResult>(QString video, QString attachment, QString output)> onProcess;
};

class VideoWithAttachmentPage : public VideoToolPageBase {
    Q_OBJECT
public:
    VideoWithAttachmentPage(VideoToolContext context, VideoAttachmentTool tool, QWidget* parent = nullptr);

    QCoro::Task<void> pickAttachment();
    void setAttachment(const QString& path);
    const std::optional<QString>& attachment() const { return attachment_; }
    const VideoAttachmentTool& tool() const { return tool_; }

protected:
    QStringList acceptedExtensions() const override { return tool_.videoExtensions; }
    bool canRun() const override { return selectedPath_ && attachment_; }
    QString wantedOutputPath(const QString& input) const override;
    QCoro::Task<VideoRunOutcome> runCall(QString input, QString output) override;
    QString successTitle() const override;
    QString failureMessage(const QString& error) const override;
    QWidget* buildSettings() override;

private:
    VideoAttachmentTool tool_;
    std::optional<QString> attachment_;
};

// The four tools with an attachment ("bgm", "replace_audio", "burn_subtitle", "add_subtitle");
// none for any other id.
std::optional<VideoAttachmentTool> videoAttachmentTool(const QString& id, VideoGrpcService& service);

}  // namespace tolvane
