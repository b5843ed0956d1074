/*
 * Lets the user stack images as layers, set their order, visibility and opacity, and write the
 * merged picture to a file. The list layers_ runs from the base image at index 0 to the top layer
 * at its end, and selected_ is an index into it. An edit changes this state first and then calls
 * showLayers, which hands it to the rows, the preview and the settings panel. New files take a
 * shorter way: they gather in arriving_ and are added on top once no drag is under way. A run
 * starts in prepareRun, which copies the layers and settings into a job for a worker.
 */
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"

#include "features/image_tools/presentation/pages/composition_common/composition_band.h"
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"
#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_layer_rows.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_preview.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_settings_panel.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QToolButton>

#include <utility>

namespace tolvane {

namespace {

QString layerCountText(qsizetype count)
{
    return tolvane::tr(QStringLiteral("image_tools.overlay.layers"), QStringLiteral("{count} 个图层"),
                       {{QStringLiteral("count"), QString::number(count)}});
}

}  // namespace

// The page and its inputs share the picker: picker_ copies the pointer and inputs_ then takes the
// argument by move. Members are initialised in the order of their declaration, so picker_ has to
// be declared before inputs_, or it would copy an emptied pointer.
ImageOverlayPage::ImageOverlayPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(picker),
      inputs_(this, feedback, std::move(picker), StitchActions::formats(),
              [this](QStringList paths) { return addImageFiles(std::move(paths)); }),
      thumbnails_(std::make_unique<ThumbnailCache>(ThumbnailCache::readingAs({.box = {ThumbnailCache::kLongSide, ThumbnailCache::kLongSide}}),
                                                   OverlayPreview::kCopiesKept)),
      run_(compositionRun(this,
                          {.start = t("image_tools.overlay.start_overlay", "开始叠加"),
                           .busy = t("image_tools.layout.processing", "处理中..."),
                           .glyph = QStringLiteral("merge_type"),
                           .doneTitleKey = QStringLiteral("image_tools.overlay.complete"),
                           .doneTitleFallback = QStringLiteral("叠加完成！"),
                           .failedKey = QStringLiteral("image_tools.overlay.failed"),
                           .failedFallback = QStringLiteral("叠加失败: {error}")},
                          feedback, [this] { return prepareRun(); }))
{
    setObjectName(QStringLiteral("image_overlay_page"));
    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.overlay.title", "图片叠加"),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("layers"),
                                        .onBack = std::move(onBack)});
    frame_->followRun(*run_);
    clearAction_ = compositionClearAction(QStringLiteral("overlay_clear_all"), [this] { clearAll(); });
    frame_->setActions(clearAction_);
    buildBody();
    runStatus_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    runBar_ = new ToolRunBar(ToolRunBar::Docked{.status = runStatus_, .key = QStringLiteral("overlay_start"), .run = run_});
    frame_->setBottomBar(runBar_);
    // Must stay last: it reaches into the rows, the preview, the panel, the status label and the
    // run bar, which exist only after the steps above.
    showLayers();
}

// Defined here because deleting through a unique_ptr needs the complete type, and this file
// includes the headers of the types held that way.
ImageOverlayPage::~ImageOverlayPage() = default;

// Both states stand built in one holder, the one that holds shown: the drop zone while there are
// no layers, then the work area beside the settings.
void ImageOverlayPage::buildBody()
{
    auto* body = new QWidget;
    auto* states = columnLayout(body, {0, 0, 0, 0}, 0);
    emptyBody_ = inputs_.emptyBody(
        {.inset = {32, 32, 32, 32},
         .accent = ChoiceTile::secondary(),
         .title = t("image_tools.overlay.select_image", "添加需要叠加的图片"),
         .subtitle = t("image_tools.overlay.drop_hint", "选择多张图片，将按照图层顺序叠加\n第一张为底图，后面的依次叠加在上方\n支持拖拽文件或文件夹"),
         .glyph = QStringLiteral("layers")});
    states->addWidget(emptyBody_, 1);
    auto* main = inputs_.dropArea();
    main->layout()->addWidget(buildContent());
    OverlayPanelCallbacks callbacks;
    callbacks.onPositionChanged = [this](const QString& id) { setDirection(id); };
    callbacks.onLayerOpacityChanged = [this](double percent) { setLayerOpacity(percent); };
    callbacks.onSelectOutputDir = [this] { launchGuarded(selectOutputDir()); };
    callbacks.onSuffixChanged = [this](const QString& text) { setSuffix(text); };
    // The callbacks are filled in before this line because the panel receives them on
    // construction.
    panel_ = new OverlaySettingsPanel(suffix_, callbacks);
    // Wraps the work area and the settings in one widget, so that showAroundRows can swap it for
    // the empty body with a single call.
    workBody_ = ToolPageFrame::sidePanelBody(main, panel_);
    states->addWidget(workBody_, 1);
    frame_->setBody(body);
}

QWidget* ImageOverlayPage::buildContent()
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    const auto [header, headerRow] = compositionBand({16, 12, 16, 12}, -1);
    headerRow->addWidget(glyphLabel(QStringLiteral("layers"), 16, [](const ThemeData& th) { return th.colorScheme.onSecondaryContainer; }));
    layerCount_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700), QStringLiteral("overlay_layer_count"));
    headerRow->addWidget(layerCount_);
    headerRow->addStretch();
    inputs_.addButtonsTo(headerRow, {.addLabel = t("image_tools.overlay.add_layer", "添加图层"),
                                     .addKey = QStringLiteral("overlay_add_layer"),
                                     .folderLabel = t("image_tools.overlay.add_folder", "添加文件夹"),
                                     .folderKey = QStringLiteral("overlay_add_folder")});
    column->addWidget(header);

    auto* middle = rowLayout({0, 0, 16, 16}, 16);
    auto* listPane = new QWidget;
    // The list keeps its width, and the preview column takes the rest through its stretch.
    listPane->setFixedWidth(260);
    auto* listColumn = columnLayout(listPane, {12, 12, 0, 0});
    listColumn->addWidget(themedLabel(t("image_tools.overlay.layer_list", "图层列表"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    // The list moves a dropped row itself and then reports the move (see OverlayLayerRows).
    auto* list = new ReorderableCardList(QStringLiteral("overlay_layer_list"), 0, {}, [this](int from, int to) { reorderLayer(from, to); },
                                         {.cardGap = 0});
    // The row actions name a layer by its path and look up the index at the moment of the click.
    // An index stored in a row would be wrong after a move or a removal.
    rows_ = std::make_unique<OverlayLayerRows>(list, OverlayLayerRows::Actions{
                                                         .toggle = [this](const QString& path) { toggleVisibility(indexOfLayer(path)); },
                                                         .remove = [this](const QString& path) { removeLayer(indexOfLayer(path)); }});
    // The chosen layer shows in its row's fill.
    list->setAccessibleName(t("image_tools.overlay.layer_list", "图层列表"));
    layerList_ = list;
    // The rows show the top layer first while layers_ starts with the base, so the row is counted
    // from the other end. With four layers, row 0 is index 3 and row 3 is index 0.
    connect(list, &ReorderableCardList::cardClicked, this, [this](int row) { selectLayer(int(layers_.size()) - 1 - row); });
    listColumn->addWidget(list, 1);
    middle->addWidget(listPane);
    previewFrame_ = new HighlightFrame(12, false, ChoiceTile::secondary());
    auto* inset = columnLayout(previewFrame_, {2, 2, 2, 2});
    preview_ = new OverlayPreview(*thumbnails_);
    inset->addWidget(preview_);
    auto* previewColumn = columnLayout({0, 16, 0, 0});
    previewColumn->addWidget(previewFrame_);
    middle->addLayout(previewColumn, 1);
    column->addLayout(middle, 1);
    return content;
}

// The full refresh, for changes to the order, the selection, the direction or a layer's own
// values. Change the state before calling it.
void ImageOverlayPage::showLayers()
{
    rows_->show(layers_, selected_);
    preview_->showLayers(layers_, direction_);
    showAroundRows();
}

// The cheaper refresh for added files, which leaves the existing rows standing. It fits only when
// the new layers are already at the end of layers_, where they shift no index and selected_ stays
// valid.
void ImageOverlayPage::showArrived(const QList<OverlayImage>& arrived)
{
    rows_->addOnTop(arrived);
    preview_->addOnTop(arrived);
    showAroundRows();
}

void ImageOverlayPage::showAroundRows()
{
    const bool any = !layers_.isEmpty();
    emptyBody_->setVisible(!any);
    workBody_->setVisible(any);
    clearAction_->setVisible(any);
    // The highlight for a drag has to go to the frame that can be seen, so it changes along with
    // the body.
    inputs_.lightFrame(any ? previewFrame_ : inputs_.emptyFrame());
    layerCount_->setText(layerCountText(layers_.size()));
    runStatus_->setText(layerCountText(layers_.size()));
    // The start stands from two layers on.
    runBar_->setVisible(layers_.size() >= 2);
    syncPanel();
}

// Enough by itself when only the output folder changes, as neither the rows nor the preview depend
// on it.
void ImageOverlayPage::syncPanel()
{
    panel_->sync(direction_, selected_, layers_, outputDir_, suffix_);
}

// Returns the first layer with this path, or -1 if there is none; toggleVisibility ignores that
// value.
int ImageOverlayPage::indexOfLayer(const QString& path) const
{
    for (int index = 0; index < layers_.size(); ++index) {
        if (layers_[index].path == path) {
            return index;
        }
    }
    return -1;
}

void ImageOverlayPage::selectLayer(int index)
{
    if (index >= 0 && index < layers_.size()) {
        selected_ = index;
        showLayers();
    }
}

void ImageOverlayPage::toggleVisibility(int index)
{
    if (index >= 0 && index < layers_.size()) {
        // An empty optional leaves that value as it is, so only the visibility changes here and
        // only the opacity in setLayerOpacity.
        layers_[index] = layers_[index].copyWith(!layers_[index].isVisible, std::nullopt);
        showLayers();
    }
}

void ImageOverlayPage::removeLayer(int index)
{
    // The helper edits layers_ in place and returns the selection that fits the new list. Both
    // must be taken over together, or selected_ would point at another layer.
    selected_ = removeOverlayLayer(layers_, index, selected_);
    showLayers();
}

void ImageOverlayPage::reorderLayer(int fromDisplay, int toDisplay)
{
    // Both positions are display rows, counted from the top layer, and are passed on without being
    // turned into indexes here.
    selected_ = reorderOverlayLayers(layers_, fromDisplay, toDisplay, selected_);
    showLayers();
}

void ImageOverlayPage::setDirection(const QString& direction)
{
    direction_ = direction;
    showLayers();
}

void ImageOverlayPage::setLayerOpacity(double percent)
{
    // Index 0 is left out, so the opacity of the base image cannot be changed. The panel works in
    // percent and the layer in fractions: 35 is stored as 0.35.
    if (selected_ && *selected_ > 0 && *selected_ < layers_.size()) {
        layers_[*selected_] = layers_[*selected_].copyWith(std::nullopt, percent / 100);
        showLayers();
    }
}

void ImageOverlayPage::setSuffix(const QString& suffix)
{
    // Nothing is refreshed, since the text comes from the panel's own field; prepareRun reads the
    // suffix when a run starts.
    suffix_ = suffix;
}

void ImageOverlayPage::clearAll()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    layers_ = {};
    // Cleared before the refresh, as an old index would point into an empty list.
    selected_.reset();
    showLayers();
    // Released only after the rows and the preview have been told that there are no layers.
    thumbnails_->release();
}

// Accepted files go into arriving_ first and not straight into layers_. The check for files
// already present is given both lists, so one that is still waiting counts as well. A new layer
// starts fully opaque and visible.
QCoro::Task<void> ImageOverlayPage::addImageFiles(QStringList paths)
{
    return StitchActions::addNewItems(
        std::move(paths), this, &loading_,
        StitchActions::presentIn(layers_, arriving_),
        [this] {
            return [this](const StitchImageItem& item) {
                arriving_.append({item.path, item.fileName, item.width, item.height, 1.0, true});
            };
        },
        &takeArriving_);
}

void ImageOverlayPage::takeArrivingAfterDrag()
{
    // New rows during a drag would shift the positions that the list reports for the dropped row,
    // so they wait until it is over.
    layerList_->afterDrag([this] { takeArrivingLayers(); });
}

void ImageOverlayPage::takeArrivingLayers()
{
    if (arriving_.isEmpty()) {
        return;
    }
    // Empties arriving_ in the same step that takes its content, so a second call cannot add the
    // same layers again.
    const QList<OverlayImage> arrived = std::exchange(arriving_, {});
    // Must come before showArrived, which counts layers_: one layer and two arrivals give three,
    // and the run bar appears.
    layers_.append(arrived);
    showArrived(arrived);
}

QCoro::Task<void> ImageOverlayPage::selectOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDir_ = folder;
        syncPanel();
    });
}

// Returns no job when there are fewer than two layers, after telling the user why. The run bar is
// hidden in that case too, but the check here does not depend on that.
std::optional<ToolRunJob<SavedFile>> ImageOverlayPage::prepareRun()
{
    if (layers_.size() < 2) {
        feedback_.warning(t("image_tools.overlay.at_least_2", "请至少添加2张图片"));
        return std::nullopt;
    }
    // A copy of what the worker needs, so editing the layers during a run does not touch the job.
    // Hidden layers are passed along with their flag and not dropped.
    QList<OverlayLayerInput> inputs;
    for (const OverlayImage& layer : layers_) {
        inputs.append({layer.path, layer.opacity, layer.isVisible});
    }
    const QString trimmed = suffix_.trimmed();
    // A suffix of blanks only counts as empty and becomes "_overlay", while " _x " is used as
    // "_x".
    const QString suffix = trimmed.isEmpty() ? QStringLiteral("_overlay") : trimmed;
    const QString decodeFailed = t("image_tools.common.decode_failed", "无法解析图片");
    // The worker's function captures its values by copy and never the page, so it reads no widget
    // state from another thread. The other callback does use the page, to keep the folder for the
    // next run and show it in the panel.
    return compositionJob(picker_, this, outputDir_,
                          [this](const QString& folder) {
                              outputDir_ = folder;
                              syncPanel();
                          },
                          writeOnWorker([inputs, direction = direction_, suffix, decodeFailed](const QString& folder) {
                              return OverlayCompositor::composeToFileNow(inputs, direction, folder, suffix, decodeFailed);
                          }));
}

}  // namespace tolvane
