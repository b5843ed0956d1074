#pragma once

// Applies one watermark setting to a list of same-size images in one run. Images come from the
// file dialog, a folder (scanned recursively) or drops; the run goes file by file, shows each
// file's state in the grid and the progress in the bottom bar, and can be cancelled between files.
//
//   auto* page = new ImageBatchWatermarkPage(feedback, picker, [] { pop(); });

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class WatermarkSettingsPanel;

class ImageBatchWatermarkPage : public QWidget {
    Q_OBJECT
public:
    ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                            std::function<void()> onBack, QWidget* parent = nullptr);

    // What the page holds, for its views and tests.
    const QList<BatchWatermarkFile>& files() const { return files_; }
    const WatermarkSettings& settings() const { return settings_; }
    bool isProcessing() const { return processing_; }
    bool hasSizeMismatch() const { return mismatch_; }
    std::optional<QSize> referenceSize() const { return reference_; }
    int processedCount() const { return processed_; }
    int successCount() const { return succeeded_; }
    int failedCount() const { return failed_; }
    const QStringList& failedItems() const { return failedItems_; }
    bool canProcess() const;
    WatermarkSettingsPanel* settingsPanel() const { return panel_; }

    // The page's actions (buttons, drops and dialogs call them).
    QCoro::Task<void> addFiles(QStringList paths);
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectFiles();
    QCoro::Task<void> selectFolder();
    QCoro::Task<void> startBatchWatermark();
    void cancelBatchWatermark();
    void removeFile(int index);
    void removeInvalidFiles();
    void clearAll();

    // The failed list line under the bottom bar's row (empty when hidden).
    QString failedItemsText() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QCoro::Task<void> selectWatermarkImage();
    QCoro::Task<void> selectOutputDir();
    void updateSizeInfo();
    void changeSettings(const std::function<void(WatermarkSettings&)>& change, bool rebuildPanel = false);
    void rebuild();
    void rebuildFiles();
    void rebuildBottomBar();
    void rebuildPanel();
    QWidget* buildSizeBand();
    QWidget* buildDropZone();
    QWidget* buildFileGrid();
    QWidget* buildBottomBar();
    WatermarkSettingsChange settingsChange();
    WatermarkSettingsCallbacks callbacks();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QList<BatchWatermarkFile> files_;
    WatermarkSettings settings_;
    bool processing_ = false;
    bool cancelRequested_ = false;
    bool dragging_ = false;
    bool mismatch_ = false;
    std::optional<QSize> reference_;
    int processed_ = 0;
    int succeeded_ = 0;
    int failed_ = 0;
    QStringList failedItems_;

    QPushButton* clearAll_ = nullptr;
    QWidget* sidePanelHolder_ = nullptr;
    WatermarkSettingsPanel* panel_ = nullptr;
    QVBoxLayout* fileColumn_ = nullptr;
    QWidget* fileContent_ = nullptr;
    QVBoxLayout* pageColumn_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};

}  // namespace tolvane
