#pragma once

// The page of the tool "convert_audio": one audio file converted by the node agent into another
// format with a bit rate (lossy formats), sample rate, channels and loudness normalisation.

#include "features/convert/presentation/audio_convert/audio_convert_settings_panel.h"
#include "features/convert/presentation/components/node_agent_tool.h"

#include "core/widgets/text/elided_label.h"

namespace tolvane {

class VideoGrpcService;

class AudioConvertPage : public OneFileToolPage {
    Q_OBJECT
public:
    AudioConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    static const QStringList& acceptedExtensions();
    const AudioSettings& settings() const { return settings_; }
    void setTargetFormat(const QString& format);
    void setBitrate(int bitrate);
    void setSampleRate(int rate);
    void setChannels(int channels);
    void setNormalizeVolume(bool on);
    OutputPreviewBox* preview() const { return preview_; }
    // 1 MiB reads "1.0 MB"; always megabytes.
    static QString megabytesText(qint64 bytes);

private:
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();
    QWidget* readyCard();

    VideoGrpcService& service_;
    AudioSettings settings_;
    OutputPreviewBox* preview_ = nullptr;
};

}  // namespace tolvane
