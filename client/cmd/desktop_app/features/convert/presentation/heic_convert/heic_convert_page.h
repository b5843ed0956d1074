#pragma once

// The page of the tool "convert_heic": one HEIC or HEIF photo turned into a JPG (with a quality)
// or a PNG by the node agent.

#include "features/convert/presentation/components/output_preview_box.h"
#include "features/convert/presentation/components/node_agent_tool.h"

namespace tolvane {

class ConvertAdvancedGrpcService;

class HeicConvertPage : public OneFileToolPage {
    Q_OBJECT
public:
    HeicConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ConvertAdvancedGrpcService& service,
                    std::function<void()> onBack, QWidget* parent = nullptr);

    int quality() const { return quality_; }
    void setTargetFormat(const QString& format);
    void setQuality(int quality);
    OutputPreviewBox* preview() const { return preview_; }

private:
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();

    ConvertAdvancedGrpcService& service_;
    QString targetFormat_ = QStringLiteral("JPG");
    int quality_ = 90;
    OutputPreviewBox* preview_ = nullptr;
};

}  // namespace tolvane
