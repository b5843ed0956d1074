#pragma once

// The page of the tool "batch_convert_image": images collected by picking (replaces the batch),
// scanning a folder or dropping (both append), one target format, quality and lossless switch,
// an output folder, and a tool run that converts one file at a time through the image
// coordinator, honouring a cancel between files.

#include "features/convert/data/coordinator/image_convert_coordinator.h"
#include "features/convert/domain/convert_capability_policy.h"
#include "features/convert/presentation/batch_image_convert/batch_image_models.h"

#include "core/tool_run/tool_batch_run.h"
#include "core/widgets/file_tiles/file_tiles.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class ElidedLabel;
class FormatSelector;
class FilePicker;
class ConvertFileListArea;
class ToolResultCard;

class BatchImageConvertPage : public QWidget {
    Q_OBJECT
public:
    // Files a folder scan collects at most.
    static constexpr int kMaxScannedFiles = 100000;

    BatchImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                          std::shared_ptr<AdvancedImageConvertExecutor> executor, std::function<void()> onBack,
                          QWidget* parent = nullptr);

    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickFolder();
    QCoro::Task<void> pickOutputDir();
    void addDroppedFiles(const QStringList& paths);
    void clear();
    // Starts converting the batch; false when none can start (no files, no folder, one running).
    bool startConvert();
    void cancelConvert();

    void setTargetFormat(const QString& format);
    const QList<BatchImageFile>& files() const { return files_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    const ToolRunBase& run() const { return *run_; }
    bool showsResults() const { return showResults_; }

private:
    ToolRunSpec<ToolBatchTally> runSpec();
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();
    void endRun(const ToolRunState<ToolBatchTally>& state);
    void setDragging(bool dragging);
    void addPaths(const QStringList& paths);
    // The parts are built once; each change of the files, the folder, a drag or the run's phase
    // is shown on them in place.
    QWidget* buildSettingsPanel();
    QWidget* buildHeader();
    QWidget* buildFileList();
    QWidget* buildRunRow();
    void showState();
    void showSummary();
    void openOutputOf(const QString& input) const;

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ConvertCapabilityPolicy policy_;
    ImageConvertCoordinator coordinator_;
    QList<BatchImageFile> files_;
    QString targetFormat_ = QStringLiteral("PNG");
    int quality_ = 85;
    bool lossless_ = false;
    ToolRun<ToolBatchTally>* run_ = nullptr;
    bool showResults_ = false;
    bool dragging_ = false;
    std::optional<QString> outputDir_;
    QPointer<FormatSelector> formatSelector_;
    QLabel* count_ = nullptr;
    ElidedLabel* outputLine_ = nullptr;
    QList<QWidget*> headerButtons_;  // taken out of use while a run goes
    QPushButton* clear_ = nullptr;
    QLabel* dropHint_ = nullptr;
    ConvertFileListArea* listArea_ = nullptr;
    FileTiles<BatchImageFile>* tiles_ = nullptr;
    ToolResultCard* summary_ = nullptr;
};

}  // namespace tolvane
