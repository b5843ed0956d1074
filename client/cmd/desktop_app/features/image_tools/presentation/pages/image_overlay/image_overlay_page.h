#pragma once

// The overlay tool: layers collected by file dialog, folder or drop (the first is the base),
// shown top-down with visibility, order and opacity, previewed over a checkerboard, and composed
// into a PNG at one anchor.

#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include "core/async/once_per_turn.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tolvane {

class AppFeedbackNotifier;
class ToolPageFrame;
class FilePicker;
class HighlightFrame;
class OverlayLayerRows;
class OverlayPreview;
class OverlaySettingsPanel;
class ReorderableCardList;
class ThumbnailCache;
class ToolRunBar;

class ImageOverlayPage : public QWidget {
    Q_OBJECT
public:
    ImageOverlayPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                     QWidget* parent = nullptr);
    ~ImageOverlayPage() override;

    const QList<OverlayImage>& layers() const { return layers_; }
    std::optional<int> selectedLayerIndex() const { return selected_; }
    QString direction() const { return direction_; }
    const ToolRunBase& run() const { return *run_; }
    ToolPageFrame* frame() const { return frame_; }
    OverlaySettingsPanel* settingsPanel() const { return panel_; }
    ThumbnailCache& thumbnails() const { return *thumbnails_; }
    OverlayPreview* preview() const { return preview_; }

    QCoro::Task<void> addImageFiles(QStringList paths);
    QCoro::Task<void> selectOutputDir();
    // Starts composing the visible layers; false when none can start (too few layers: warned).
    bool doOverlay() { return run_->start(); }
    void selectLayer(int index);
    void toggleVisibility(int index);
    void removeLayer(int index);
    // The move the layer list reports once it has moved the dropped row itself.
    void reorderLayer(int fromDisplay, int toDisplay);
    void setDirection(const QString& direction);
    void setLayerOpacity(double percent);
    void setSuffix(const QString& suffix);
    void clearAll();

private:
    void buildBody();
    QWidget* buildContent();
    // Sets every part to the layers, the selection and the direction, in place.
    void showLayers();
    // The same once `arrived` joined on top: only their own rows are made and placed, and the
    // preview draws only them over what it has drawn.
    void showArrived(const QList<OverlayImage>& arrived);
    void showAroundRows();
    void syncPanel();
    int indexOfLayer(const QString& path) const;
    void takeArrivingLayers();
    void takeArrivingAfterDrag();
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    CompositionInputs inputs_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    QList<OverlayImage> layers_;
    QList<OverlayImage> arriving_;  // loaded while a row was dragged
    QSet<QString> loading_;
    // The layers loaded while files load join once a turn; while a row is dragged, once the drag
    // has ended: its drop names the row it moves by its place in the list as the drag found it.
    OncePerTurn takeArriving_{this, [this] { takeArrivingAfterDrag(); }};
    std::optional<int> selected_;
    QString direction_ = QStringLiteral("center");
    QString outputDir_;
    QString suffix_ = QStringLiteral("_overlay");
    ToolRun<SavedFile>* run_;

    ToolPageFrame* frame_;
    QWidget* clearAction_;
    QWidget* emptyBody_ = nullptr;
    QWidget* workBody_ = nullptr;
    QLabel* layerCount_ = nullptr;
    std::unique_ptr<OverlayLayerRows> rows_;
    ReorderableCardList* layerList_ = nullptr;
    HighlightFrame* previewFrame_ = nullptr;
    OverlayPreview* preview_ = nullptr;
    OverlaySettingsPanel* panel_ = nullptr;
    QLabel* runStatus_ = nullptr;
    ToolRunBar* runBar_ = nullptr;
};

}  // namespace tolvane
