#pragma once

// A quick tool that takes a video and one more file (music, a new audio track, subtitles): both
// are chosen, then one call writes "<video>_processed.<ext>" beside the video.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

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

class VideoWithAttachmentPage : public OneFileToolPage {
    Q_OBJECT
public:
    VideoWithAttachmentPage(VideoToolContext context, VideoAttachmentTool tool, QWidget* parent = nullptr);

    QCoro::Task<void> pickAttachment();
    void setAttachment(const QString& path);
    const std::optional<QString>& attachment() const { return attachment_; }

private:
    std::optional<OneFileCall> attachmentCall() const;
    QWidget* buildSettings();

    VideoFacts facts_;
    VideoAttachmentTool tool_;
    std::optional<QString> attachment_;
};

// The four tools with an attachment ("bgm", "replace_audio", "burn_subtitle", "add_subtitle");
// none for any other id.
std::optional<VideoAttachmentTool> videoAttachmentTool(const QString& id, VideoGrpcService& service);

}  // namespace tolvane
