#pragma once

// The stitching tool: images collected by file dialog, folder or drop, selected and ordered in a
// grid of tiles, previewed live, and stitched by the stitch service with the panel's settings.

#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"
#include "core/async/once_per_turn.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class CompositionStates;
class ElidedLabel;
class FilePicker;
class HighlightFrame;
class ReorderDrag;
class StitchPreviewWidget;
class StitchSettingsPanel;
class ThumbnailCache;
class TileGrid;
class ToolPageFrame;
class ToolRunBar;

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
    ToolPageFrame* frame() const { return frame_; }
    StitchSettingsPanel* settingsPanel() const { return panel_; }
    StitchPreviewWidget* preview() const { return preview_; }
    QString toolbarText() const;
    int selectedCount() const;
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
    // The page's two states, each built once: no images (the drop zone), and images (the toolbar,
    // the grid and the preview beside the settings, `buildImagesState`). `showImagesState` shows
    // the one that holds with the page's values set in place.
    // What changed in the list since it was shown last: only images added at its end (by an add
    // under way), or anything.
    enum class ListChange { appended, any };
    QWidget* buildImagesState();
    void showImagesState(ListChange change = ListChange::any);
    QWidget* buildToolbar();
    QWidget* buildGrid();
    QWidget* buildPreviewBar();
    void showToolbar();
    void showGrid(ListChange change);
    StitchImageTile::Params tileParams(int index, int selectedPosition);
    void showPreview();
    void showRunBar();
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    CompositionInputs inputs_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    QList<StitchImageItem> images_;
    QSet<QString> loading_;
    // The images taken while files load are shown once a turn.
    OncePerTurn showTaken_{this, [this] { showImagesState(ListChange::appended); }};
    StitchSettings settings_;
    QString suffix_ = QStringLiteral("_stitched");
    ToolRun<SavedFile>* run_;
    bool dragging_ = false;

    ToolPageFrame* frame_;
    std::unique_ptr<CompositionStates> states_;
    StitchSettingsPanel* panel_ = nullptr;
    ElidedLabel* count_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    HighlightFrame* gridFrame_ = nullptr;
    TileGrid* grid_ = nullptr;
    ReorderDrag* reorder_ = nullptr;
    std::unique_ptr<KeyedWidgets<StitchImageTile::Params, StitchImageTile>> tiles_;  // by the image's path
    QWidget* previewBar_ = nullptr;  // painted in the stitch background
    QLabel* previewTitle_ = nullptr;
    QLabel* previewHint_ = nullptr;
    QPushButton* fullscreen_ = nullptr;
    StitchPreviewWidget* preview_ = nullptr;
    ToolRunBar* runBar_ = nullptr;
    ElidedLabel* runStatus_ = nullptr;
};

}  // namespace tolvane
