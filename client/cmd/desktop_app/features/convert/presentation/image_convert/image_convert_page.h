#pragma once

// The page of the tool "convert_image": one picked or dropped image, a target format, quality,
// lossless mode, output folder and name, and one conversion through the image coordinator, run by
// the page's tool run; its end shows in a result card and as feedback.

#include "features/convert/data/coordinator/image_convert_coordinator.h"
#include "features/convert/domain/convert_capability_policy.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FormatSelector;
class FilePicker;
class ToolWorkScroll;
class OutputFileNameCard;
class ToolSettingsPanel;

class ImageConvertPage : public QWidget {
    Q_OBJECT
public:
    ImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::shared_ptr<AdvancedImageConvertExecutor> executor, std::function<void()> onBack,
                     QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    QCoro::Task<void> pickOutputDir();
    void handleDroppedFile(const QString& path);
    void clearFile();
    void updateTargetFormat(const QString& format);
    // Starts a conversion of the chosen file; false when none can start (no file, one running).
    bool startConvert();

    void setQuality(int quality) { quality_ = quality; }
    void setLossless(bool lossless) { lossless_ = lossless; }
    std::optional<QString> selectedFilePath() const { return selectedFilePath_; }
    std::optional<QString> outputDirectory() const { return outputDirectory_; }
    QString targetFormat() const { return targetFormat_; }
    QString outputFileName() const;
    void setOutputFileName(const QString& name);
    bool isConverting() const { return run_->status().isBusy(); }
    // The coordinator's answer of a conversion that worked.
    const std::optional<ImageConvertResult>& result() const { return run_->result(); }
    const ToolRunBase& run() const { return *run_; }

    QString defaultOutputFileName(const QString& inputPath) const;
    QString normalizedOutputFileName() const;

private:
    void selectFile(const QString& path);
    void rebuild();
    ToolRunSpec<ImageConvertResult> runSpec();
    std::optional<ToolRunJob<ImageConvertResult>> prepareRun();
    void endRun(const ToolRunState<ImageConvertResult>& state);
    std::optional<ToolResultContent> shownEnd(const ToolRunState<ImageConvertResult>& state) const;
    QWidget* buildSettingsPanel();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ConvertCapabilityPolicy policy_;
    ImageConvertCoordinator coordinator_;
    std::optional<QString> selectedFilePath_;
    QString targetFormat_ = QStringLiteral("PNG");
    int quality_ = 85;
    bool lossless_ = false;
    ToolRun<ImageConvertResult>* run_ = nullptr;
    ToolRunPhase shownPhase_ = ToolRunPhase::idle;
    std::optional<QString> outputDirectory_;
    QString outputName_;
    QPointer<FormatSelector> formatSelector_;
    ToolWorkScroll* work_ = nullptr;
    bool revealResult_ = false;  // the next column brings a new result card into view
};

}  // namespace tolvane
