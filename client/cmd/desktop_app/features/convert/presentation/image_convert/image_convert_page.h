#pragma once

// The page of the tool "convert_image": one picked or dropped image, a target format, quality,
// lossless mode, output folder and name, and one conversion through the image coordinator; its
// end shows in a result card and as feedback.

#include "features/convert/data/coordinator/image_convert_coordinator.h"
#include "features/convert/domain/convert_capability_policy.h"
#include "features/convert/presentation/components/convert_one_file_page.h"

#include "core/tool_pages/one_file_tool_page.h"

class QPushButton;

#include <functional>
#include <memory>

namespace tolvane {

class ImageConvertPage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::shared_ptr<AdvancedImageConvertExecutor> executor, std::function<void()> onBack,
                     QWidget* parent = nullptr);

    void updateTargetFormat(const QString& format);
    void setOutputFileName(const QString& name);

    QString defaultOutputFileName(const QString& inputPath) const;
    QString normalizedOutputFileName() const;

private:
    OneFileTool imageTool(std::function<void()> onBack);
    QList<QWidget*> settingsSections();
    // The start, at the settings' foot: made once, shown while there is a file.
    QPushButton* startButton();
    ConvertColumn column();
    std::optional<OneFileCall> call() const;

    ConvertCapabilityPolicy policy_;
    ImageConvertCoordinator coordinator_;
    QString targetFormat_ = QStringLiteral("PNG");
    int quality_ = 85;
    bool lossless_ = false;
    QString outputName_;
};

}  // namespace tolvane
