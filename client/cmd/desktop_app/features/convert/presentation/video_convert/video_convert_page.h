#pragma once

// The page of the tool "convert_video": one video moved into another container by the node agent,
// copying its streams without re-encoding.

#include "features/convert/presentation/components/node_agent_tool.h"

namespace tolvane {

class VideoGrpcService;

class VideoConvertPage : public OneFileToolPage {
    Q_OBJECT
public:
    VideoConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    static const QStringList& acceptedExtensions();
    static const QStringList& targetFormats();
    QString targetFormat() const { return targetFormat_; }
    void setTargetFormat(const QString& format);

private:
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();

    VideoGrpcService& service_;
    QString targetFormat_ = QStringLiteral("MP4");
};

}  // namespace tolvane
