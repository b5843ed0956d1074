#pragma once

// The stitching tool: images collected by file dialog, folder or drop, selected and ordered in a
// grid of tiles, previewed live, and stitched by the stitch service with the panel's settings.

#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"
#include "core/async/once_per_turn.h"
#include "core/widgets/file_tiles/file_tiles.h"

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
class FileTileView;
class HighlightFrame;
class ReorderDrag;
class StitchPreviewWidget;
class StitchSettingsPanel;
class ThumbnailCache;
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
    // The previews' pictures; the grid's tiles read theirs through their view (tileView()).
    ThumbnailCache& thumbnails() const { return *thumbnails_; }
    // The grid of the images' tiles, null until the page first lists an image.
    FileTileView* tileView() const { return view_; }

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
    StitchImageTile tileOf(int index, int selectedPosition) const;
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
    // The images' tiles, one row an image, by its path; no widget is made for one.
    FileTiles<StitchImageTile>* tiles_ = nullptr;
    FileTileView* view_ = nullptr;
    ReorderDrag* reorder_ = nullptr;
    QWidget* previewBar_ = nullptr;  // painted in the stitch background
    QLabel* previewTitle_ = nullptr;
    QLabel* previewHint_ = nullptr;
    QPushButton* fullscreen_ = nullptr;
    StitchPreviewWidget* preview_ = nullptr;
    ToolRunBar* runBar_ = nullptr;
    ElidedLabel* runStatus_ = nullptr;
};

}  // namespace tolvane
