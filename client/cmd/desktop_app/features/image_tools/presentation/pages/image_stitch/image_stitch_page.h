#pragma once

// The stitching tool: images collected by file dialog, folder or drop, selected and ordered in a
// grid of tiles, previewed live, and stitched by the stitch service with the panel's settings.

#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class ToolPageFrame;
class FilePicker;
class ReorderDrag;
class StitchPreviewWidget;
class StitchSettingsPanel;
class ThumbnailCache;

class ImageStitchHorizontalPage : public QWidget {
    Q_OBJECT
public:
    ImageStitchHorizontalPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                              std::function<void()> onBack, QWidget* parent = nullptr);
    ~ImageStitchHorizontalPage() override;

    const QList<StitchImageItem>& images() const { return images_; }
    QList<StitchImageItem> selectedImages() const { return selectedStitchImages(images_); }
    const StitchSettings& settings() const { return settings_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    bool isDragging() const { return dragging_; }
    ToolPageFrame* frame() const { return frame_; }
    StitchSettingsPanel* settingsPanel() const { return panel_; }
    StitchPreviewWidget* preview() const { return preview_; }
    QString toolbarText() const;
    ThumbnailCache& thumbnails() const { return *thumbnails_; }

    QCoro::Task<void> addImageFiles(QStringList paths);
    QCoro::Task<void> addImages() { return inputs_.addPicked(); }
    QCoro::Task<void> addFolder() { return inputs_.addFromFolder(); }
    QCoro::Task<void> handleDroppedFiles(QStringList paths) { return inputs_.addDropped(std::move(paths)); }
    QCoro::Task<void> selectOutputDir();
    // Starts stitching the selected images; false when none can start (too few chosen: warned).
    bool doStitch() { return run_->start(); }
    void toggleSelected(int index);
    void toggleSelectAll();
    void removeImage(int index);
    void moveImage(int from, int to);
    void clearAll();
    void edit(const std::function<void(StitchSettings&)>& change);
    void setSuffix(const QString& suffix);
    QWidget* openFullscreenPreview();

private:
    void rebuildBody();
    void rebuildContent();
    void rebuildPreview();
    void rebuildBottomBar();
    QWidget* buildToolbar();
    QWidget* buildGrid();
    QWidget* buildPreviewBar();
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    CompositionInputs inputs_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    QList<StitchImageItem> images_;
    QSet<QString> loading_;
    StitchSettings settings_;
    QString suffix_ = QStringLiteral("_stitched");
    ToolRun<SavedFile>* run_;
    bool dragging_ = false;

    ToolPageFrame* frame_;
    StitchSettingsPanel* panel_ = nullptr;
    QWidget* contentHolder_ = nullptr;
    QWidget* content_ = nullptr;
    // The shown grid's, which holds a rebuild back while one of its tiles is dragged.
    QPointer<ReorderDrag> gridReorder_;
    QWidget* previewHolder_ = nullptr;
    StitchPreviewWidget* preview_ = nullptr;
};

}  // namespace tolvane
