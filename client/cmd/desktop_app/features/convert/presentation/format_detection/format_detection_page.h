#pragma once

// The page of the tool "detect_format": files collected by picking, scanning a folder or
// dropping, one analysis walk over all of them, a summary with filters, the details of one file,
// and a confirmed repair of every wrong extension. Everything runs locally.

#include "features/convert/data/detection/format_detection_service.h"
#include "features/convert/domain/format_detection/detection_records.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;
struct ExtensionFixPreview;

class FormatDetectionPage : public QWidget {
    Q_OBJECT
public:
    // Answers the preview dialog; tests replace it.
    using PreviewConfirmation = std::function<QCoro::Task<bool>(QWidget*, QList<ExtensionFixPreview>)>;

    FormatDetectionPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                        std::function<void()> onBack, QWidget* parent = nullptr);

    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickFolder();
    QCoro::Task<void> addFiles(QStringList paths);
    // Starts diagnosing the listed files; false when none can start (no files, one running).
    bool startAnalyze();
    const ToolRunBase& run() const { return *run_; }
    QCoro::Task<void> fixAllExtensions();
    void resetAnalysis();
    void setFilter(DetectionFilterType filter);
    void removeFile(int index);
    void clearFiles();
    void selectFile(int index);
    void setPreviewConfirmation(PreviewConfirmation confirm) { confirm_ = std::move(confirm); }

    const QList<DetectionFile>& files() const { return files_; }
    bool hasAnalyzed() const { return hasAnalyzed_; }
    DetectionConfig& config() { return config_; }

private:
    // The listed record of `path`, if it is still listed.
    DetectionFile* listedFile(const QString& path);
    ToolRunSpec<bool> runSpec();
    std::optional<ToolRunJob<bool>> prepareRun();
    void rebuild();
    // The framed area, lit while files are dragged over the page, and the list it holds.
    QWidget* buildListArea();
    QWidget* buildListContent();
    QWidget* buildBottomBar();
    void showConfigDialog();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    const FormatDetectionService& service_;
    QList<DetectionFile> files_;
    // The run's result: whether it went through the whole list as it stood at the start.
    ToolRun<bool>* run_ = nullptr;
    bool hasAnalyzed_ = false;
    bool dragging_ = false;
    std::optional<QString> selectedPath_;
    DetectionConfig config_;
    DetectionFilterType filter_ = DetectionFilterType::all;
    PreviewConfirmation confirm_;
    ToolPageFrame* frame_ = nullptr;
    QHBoxLayout* body_ = nullptr;
    QWidget* clear_ = nullptr;
};

// The dialog "确认修复扩展名" over the previews; true for "确认修复".
QCoro::Task<bool> showFixPreviewDialog(QWidget* context, QList<ExtensionFixPreview> previews);

}  // namespace tolvane
