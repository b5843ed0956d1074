#pragma once

// The page of the tool "convert_video": one video moved into another container by the node agent,
// copying its streams without re-encoding.

#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"

namespace tolvane {

class VideoGrpcService;

class VideoConvertPage : public NodeAgentConvertPage {
    Q_OBJECT
public:
    VideoConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    static const QStringList& acceptedExtensions();
    static const QStringList& targetFormats();
    QString targetFormat() const { return targetFormat_; }
    void setTargetFormat(const QString& format);

protected:
    QString wantedOutputPath(const QString& input, const QString& folder) const override;
    NodeAgentCall call() const override;
    QList<QWidget*> settingsSections() override;
    QString successText() const override;

private:
    VideoGrpcService& service_;
    QString targetFormat_ = QStringLiteral("MP4");
};

}  // namespace tolvane
