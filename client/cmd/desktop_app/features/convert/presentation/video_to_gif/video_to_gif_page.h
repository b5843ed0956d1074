#pragma once

// The page of the tool "video_to_gif": a segment of one video turned into an animated GIF by the
// node agent, written beside the video. The video's length comes from the node agent (30 s when
// it cannot be learnt).

#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"
#include "features/convert/presentation/video_to_gif/gif_convert_settings_panel.h"
#include "features/convert/presentation/video_to_gif/timeline_selector.h"

#include <QPointer>

namespace tolvane {

class VideoGrpcService;

class VideoToGifPage : public NodeAgentConvertPage {
    Q_OBJECT
public:
    VideoToGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                   std::function<void()> onBack, QWidget* parent = nullptr);

    static const QStringList& acceptedExtensions();
    const VideoGifSettings& settings() const { return settings_; }
    double startSeconds() const { return start_; }
    double durationSeconds() const { return duration_; }
    double videoDurationSeconds() const { return videoDuration_; }
    void setStartSeconds(double seconds);
    void setDurationSeconds(double seconds);
    void setWidth(int width);
    void setFps(int fps);
    void setColors(int colors);
    void setLoopCount(int count);
    void setOptimizePalette(bool on);
    OutputPreviewBox* preview() const { return preview_; }
    TimelineSelector* timeline() const { return timeline_; }

protected:
    QString wantedOutputPath(const QString& input, const QString& folder) const override;
    NodeAgentCall call() const override;
    QList<QWidget*> settingsSections() override;
    QWidget* readyCard() override;
    QCoro::Task<void> load(QString path) override;

private:
    void refreshPreview();

    VideoGrpcService& service_;
    VideoGifSettings settings_;
    double start_ = 0;
    double duration_ = 5;
    double videoDuration_ = 30;
    QPointer<OutputPreviewBox> preview_;
    QPointer<TimelineSelector> timeline_;
};

}  // namespace tolvane
