#pragma once

// Applies one watermark setting to a list of same-size images in one run. Images come from the
// file dialog, a folder (scanned recursively) or drops; the run goes file by file with the
// settings of its start, shows each file's state in the grid and the progress in the run bar,
// can be cancelled between files, and ends in a summary beside the start button.
//
//   auto* page = new ImageBatchWatermarkPage(feedback, picker, [] { pop(); });

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"

#include "core/tool_run/tool_batch_run.h"
#include "core/widgets/file_tiles/file_tiles.h"

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class ElidedLabel;
class FilePicker;
struct ImageWatermarkResult;
class ToolPageFrame;
struct WatermarkFileTile;

class ImageBatchWatermarkPage : public QWidget {
    Q_OBJECT
public:
    ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                            std::function<void()> onBack, QWidget* parent = nullptr);

    // What the page holds, for its views and tests.
    const QList<BatchWatermarkFile>& files() const { return files_; }
    const WatermarkSettings& settings() const { return settings_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    bool hasSizeMismatch() const { return mismatch_; }
    std::optional<QSize> referenceSize() const { return reference_; }
    // Of the last run's end (none before one, or after the list is cleared).
    int processedCount() const { return tally().processedCount; }
    int successCount() const { return tally().successCount; }
    int failedCount() const { return tally().failedCount; }
    const QStringList& failedItems() const { return tally().failedItems; }
    bool canProcess() const;
    WatermarkSettingsPanel* settingsPanel() const { return typePanels_.shown; }
    ToolPageFrame* frame() const { return frame_; }
    const ToolRunBase& run() const { return *run_; }

    // The page's actions (buttons, drops and dialogs call them). Each file is read on a worker
    // (a few at once) to learn its size, and listed in the given order as it is read.
    QCoro::Task<void> addFiles(QStringList paths);
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectFiles();
    QCoro::Task<void> selectFolder();
    // Starts the run over the list; false when none can start (told why where there is a reason).
    bool startBatchWatermark() { return run_->start(); }
    void cancelBatchWatermark() { run_->cancel(); }
    void removeFile(int index);
    void removeInvalidFiles();
    void clearAll();

    // The failed list line of the summary (empty while a run goes or without failures).
    QString failedItemsText() const;

private:
    const ToolBatchTally& tally() const;
    void updateSizeInfo();
    void changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel = false);
    // The list's parts (the size band, the drop zone, the grid) are built once with the page and
    // show the list in place; the settings have a panel for each watermark type, made the first
    // time the type is chosen.
    void showFiles();
    // The parts around the tiles: the size band, the count, the clear button and the zone shown.
    void showListParts();
    void listChecked(const QList<BatchWatermarkFile>& checked);
    WatermarkFileTile tileOf(const BatchWatermarkFile& file) const;
    void showPanel();
    void buildFileParts();
    QWidget* buildSizeBand();
    QWidget* buildDropZone();
    QWidget* buildFileGrid();
    QWidget* buildBottomBar();
    void showSizeBand();
    WatermarkSettingsChange settingsChange();
    WatermarkSettingsCallbacks callbacks();
    ToolRunSpec<ToolBatchTally> runSpec();
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();
    // The card of the file a run has reached.
    void markStarted(int index);
    void markEnded(const ToolBatchFileEnd<BatchWatermarkFile, ImageWatermarkResult>& end);
    std::optional<ToolResultContent> shownEnd(const ToolRunState<ToolBatchTally>& state) const;

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QList<BatchWatermarkFile> files_;
    WatermarkSettings settings_;
    bool mismatch_ = false;
    std::optional<QSize> reference_;

    ToolRun<ToolBatchTally>* run_;
    ToolPageFrame* frame_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QWidget* sidePanelHolder_ = nullptr;
    WatermarkTypePanels typePanels_;  // the one of the type chosen shows
    QVBoxLayout* fileColumn_ = nullptr;
    QWidget* sizeBand_ = nullptr;
    QLabel* sizeGlyph_ = nullptr;
    ElidedLabel* sizeStatus_ = nullptr;
    QPushButton* removeUnmatched_ = nullptr;
    std::optional<bool> bandShowsMismatch_;  // what the band's glyph and tone were set to last
    QWidget* dropZone_ = nullptr;
    QWidget* fileGrid_ = nullptr;
    QLabel* total_ = nullptr;
    FileTiles<BatchWatermarkFile>* tiles_ = nullptr;
};

}  // namespace tolvane
