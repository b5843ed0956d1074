#pragma once

// The page of the tool "video_to_gif": a segment of one video turned into an animated GIF by the
// node agent, written beside the video. The video's length and picture size come from the node
// agent (30 s and an unknown size when they cannot be learnt).

#include "features/convert/presentation/components/node_agent_tool.h"
#include "features/convert/presentation/video_to_gif/gif_convert_settings_panel.h"
#include "features/convert/presentation/video_to_gif/timeline_selector.h"

#include <QHash>
#include <QPointer>
#include <QSize>

#include <optional>

namespace tolvane {

class VideoGrpcService;

class VideoToGifPage : public OneFileToolPage {
    Q_OBJECT
public:
    VideoToGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                   std::function<void()> onBack, QWidget* parent = nullptr);

    static const QStringList& acceptedExtensions();
    const VideoGifSettings& settings() const { return settings_; }
    double startSeconds() const { return start_; }
    double durationSeconds() const { return duration_; }
    double videoDurationSeconds() const { return videoDuration_; }
    const std::optional<QSize>& videoSize() const { return videoSize_; }
    void setStartSeconds(double seconds);
    void setDurationSeconds(double seconds);
    void setWidth(int width);
    void setFps(int fps);
    void setColors(int colors);
    void setLoopCount(int count);
    void setOptimizePalette(bool on);
    OutputPreviewBox* preview() const { return preview_; }
    TimelineSelector* timeline() const { return timeline_; }

private:
    struct LearntVideo {
        double length = 0;
        std::optional<QSize> picture;
    };

    // Asks the node agent for a video's length and size before the page takes it; refuses nothing.
    QCoro::Task<std::optional<QString>> learnLength(QString path);
    void takeLength(const QString& path);
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();
    QWidget* readyCard();
    // The preview as a drag of the width or the range is, the slider left as it is.
    void refreshPreview();
    // The time range as the state and the video are; the settings follow the page's updates.
    void sync();

    VideoGrpcService& service_;
    VideoGifSettings settings_;
    double start_ = 0;
    double duration_ = 5;
    double videoDuration_ = 30;
    std::optional<QSize> videoSize_;
    QHash<QString, LearntVideo> learntVideos_;  // by path, of the files picked since the last clear
    OutputPreviewBox* preview_ = nullptr;
    QPointer<TimelineSelector> timeline_;  // while the chosen state stands
};

}  // namespace tolvane
