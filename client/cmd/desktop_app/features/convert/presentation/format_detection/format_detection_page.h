#pragma once

// The page of the tool "detect_format": files collected by picking, scanning a folder or
// dropping, one analysis walk over all of them, a summary with filters, the details of one file,
// and a confirmed repair of every wrong extension. Everything runs locally.

#include "features/convert/data/detection/format_detection_service.h"
#include "features/convert/domain/format_detection/detection_records.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/file_tiles/file_tiles.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class DetectionDetailPanel;
class DetectionSummaryCard;
class FilePicker;
class ToolFileInput;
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
    int indexOf(const QString& path) const;
    ToolRunSpec<bool> runSpec();
    std::optional<ToolRunJob<bool>> prepareRun();
    // The page's parts, built once: the framed list area (lit while files are dragged over the
    // page) with its empty, no-match and listed states, the side panel and the bottom bar.
    QWidget* buildListContent();
    QWidget* buildEmptyState();
    QWidget* buildNoMatchState();
    QWidget* buildListedState();
    QWidget* buildSidePanel();
    QWidget* buildBottomBar();
    // Sets every part to the page's state in place: the state of the list that holds, one tile
    // for each listed file, the side panel and the bar.
    void refresh();
    // After the analysis of the file at `index`: its own tile, and the parts that count files.
    void refreshFile(qsizetype index);
    void refreshList();
    void refreshSidePanel();
    void refreshBottomBar();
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
    QWidget* clear_ = nullptr;
    ToolFileInput* listArea_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyGlyph_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QWidget* noMatch_ = nullptr;
    QWidget* listed_ = nullptr;
    QWidget* filterStrip_ = nullptr;
    QLabel* filterLabel_ = nullptr;
    // One tile for each listed file the filter shows, by its path.
    FileTiles<DetectionFile>* tiles_ = nullptr;
    QWidget* side_ = nullptr;
    DetectionDetailPanel* details_ = nullptr;
    QWidget* summaryColumn_ = nullptr;
    DetectionSummaryCard* summary_ = nullptr;
    QLabel* fileCount_ = nullptr;
    QLabel* mismatchCount_ = nullptr;
    QLabel* unknownCount_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* start_ = nullptr;
};

}  // namespace tolvane
