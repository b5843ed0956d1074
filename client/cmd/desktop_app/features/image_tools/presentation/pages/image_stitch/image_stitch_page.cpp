/*
 * Lets the user gather images, order and select them, adjust how they are joined and start the
 * stitch. The page's own `images_`, `settings_` and `suffix_` are the state, and the widgets are
 * refreshed from them. Handlers that change the list alter `images_` and then call
 * `showImagesState`, which updates the toolbar, tiles, settings panel, preview and run bar.
 * Changes to the settings go through `edit`, which refreshes just the panel and the preview. A run
 * begins in `prepareRun`, which copies the selection and settings into a job, so later edits do
 * not reach a stitch under way.
 */
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"

#include "core/widgets/tool_page/tool_page_frame.h"
#include "features/image_tools/presentation/pages/composition_common/composition_band.h"
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"
#include "features/image_tools/presentation/pages/composition_common/composition_states.h"
#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_preview.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_settings_panel.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/reorder_drag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// The copies the tiles and the previews drew lately, kept beside those on screen: a scroll back
// finds them, and a list of thousands holds what its views show.
constexpr qint64 kCopiesKeptBytes = qint64(48) << 20;

// The stitch service's answer as a composition run's: the file written, or its error.
QCoro::Task<SavedFile> stitchWritten(QList<StitchImageItem> selected, StitchSettings settings, QString suffix,
                                            QString unknownError)
{
    QCoro::Task<ImageStitchResult> stitching = StitchActions::doStitch(std::move(selected), std::move(settings), std::move(suffix));
    const ImageStitchResult result = co_await std::move(stitching);
    // Both the flag and the path are needed: a success without a path falls through to the error
    // answer, as there would be no file to report.
    if (result.success && result.outputPath) {
        co_return SavedFile{.success = true, .outputPath = result.outputPath};
    }
    // The fallback text is used only when the service gave no error of its own.
    co_return SavedFile{.error = result.error.value_or(unknownError)};
}

// The preview bar's panel, filled with the stitch background.
class PreviewPanel : public QWidget {
public:
    explicit PreviewPanel(std::optional<QColor> fill) : fill_(fill) {}
    void setFill(std::optional<QColor> fill)
    {
        // `showPreview` calls this on every refresh of the page, so an unchanged colour returns
        // without asking for a repaint.
        if (fill != fill_) {
            fill_ = fill;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The box is drawn smaller than the widget to leave room for the shadow, which could not
        // be painted outside it; the larger gap is below. At the bar's fixed height of 236 the box
        // is 236 - 2 - 10 = 224 high.
        const QRectF box = QRectF(rect()).adjusted(6, 2, -6, -10);
        paintSoftShadow(painter, box, 12, QColor(0, 0, 0, 40), 10);
        // Without a stitch background the panel takes a surface colour from the theme, looked up
        // at paint time.
        paintRoundedBox(painter, box, 12, fill_.value_or(themeOf(this).colorScheme.surfaceContainerHigh));
    }

private:
    std::optional<QColor> fill_;
};

}  // namespace

// `picker` is copied into `picker_` and then moved into `inputs_`, so `picker_` has to be declared
// before `inputs_` in the class: members are initialised in declaration order, and the other way
// round `picker_` would be left null. The callbacks given to `inputs_` and `run_` capture the page
// itself.
ImageStitchHorizontalPage::ImageStitchHorizontalPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(picker),
      inputs_(this, feedback, std::move(picker), StitchActions::formats(),
              [this](QStringList paths) { return addImageFiles(std::move(paths)); },
              [this](bool dragging) { dragging_ = dragging; }),
      thumbnails_(std::make_unique<ThumbnailCache>(ThumbnailCache::drawnWithin(kCopiesKeptBytes))),
      run_(new ToolRun<SavedFile>(
          savedFileRunSpec<SavedFile>({.start = t("image_tools.stitch.start_stitch", "开始拼接"),
                              .busy = t("image_tools.stitch.processing", "拼接中..."),
                              .glyph = QStringLiteral("merge_type"),
                              .doneTitleKey = QStringLiteral("image_tools.stitch.complete"),
                              .doneTitleFallback = QStringLiteral("拼接完成！"),
                              .failedKey = QStringLiteral("image_tools.stitch.failed"),
                              .failedFallback = QStringLiteral("拼接失败: {error}")},
                             feedback, [this] { return prepareRun(); }),
          this))
{
    setObjectName(QStringLiteral("image_stitch_page"));
    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.stitch.title", "图片拼接"),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("view_column"),
                                        .onBack = std::move(onBack)});
    frame_->followRun(*run_);
    // The empty state's body is made here, while the images state is built through the function
    // `showImagesState` passes in.
    states_ = std::make_unique<CompositionStates>(
        *frame_,
        inputs_.emptyBody({.inset = {16, 8, 16, 16},
                           .title = t("image_tools.stitch.select_images", "选择需要拼接的图片"),
                           .subtitle = t("image_tools.stitch.drop_hint", "选择多张图片，将按照设定的方向拼接成一张\n支持拖拽文件或文件夹"),
                           .glyph = QStringLiteral("add_photo_alternate")}),
        compositionClearAction(QStringLiteral("stitch_clear_all"), [this] { clearAll(); }));
    // Comes last because it uses `states_`, `frame_`, `inputs_` and `run_`, which all have to be
    // set up by then.
    showImagesState();
}

// Defaulted here and not in the header because deleting the objects held by `thumbnails_` and
// `states_` needs their complete types, which this file includes.
ImageStitchHorizontalPage::~ImageStitchHorizontalPage() = default;

int ImageStitchHorizontalPage::selectedCount() const
{
    return int(std::count_if(images_.cbegin(), images_.cend(), [](const StitchImageItem& item) { return item.isSelected; }));
}

QString ImageStitchHorizontalPage::toolbarText() const
{
    QString text = tolvane::tr(QStringLiteral("image_tools.common.image_count"), QStringLiteral("{count} 张图片"),
                               {{QStringLiteral("count"), QString::number(images_.size())}});
    const int selected = selectedCount();
    // With 5 images and 3 selected the text gives both counts; with all 5 selected it gives just
    // the total.
    if (selected != images_.size()) {
        // One text with both counts, so a language switch sets it again.
        text = tolvane::tr(QStringLiteral("image_tools.common.image_count_selected"), QStringLiteral("{count} 张图片 (已选择 {selected})"),
            {{QStringLiteral("count"), QString::number(images_.size())}, {QStringLiteral("selected"), QString::number(selected)}});
    }
    return text;
}

// Creates the widgets that `showToolbar`, `showGrid` and `showPreview` use without a null test, so
// none of those may run before it. The texts and tiles that depend on the list are left to them.
QWidget* ImageStitchHorizontalPage::buildImagesState()
{
    auto* main = inputs_.dropArea();
    main->setObjectName(QStringLiteral("stitch_main_content"));
    // The cast is unchecked and relies on the drop area having a vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(main->layout());
    auto* content = new QWidget;
    auto* contentColumn = columnLayout(content, {0, 0, 0, 0}, 0);
    contentColumn->addWidget(buildToolbar());
    gridHolder_ = new QWidget;
    auto* inset = columnLayout(gridHolder_, {12, 12, 12, 12});
    inset->addWidget(buildGrid());
    // The grid scrolls: it takes the height left under the toolbar, down to its own least (set
    // with its tiles). Asked for its whole height instead, it would hold the column at that height
    // (a column with the wrapping toolbar in it lays its parts at their preferred heights) and,
    // below the settings in a low window, push the preview under the page's edge.
    gridHolder_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    contentColumn->addWidget(gridHolder_, 1);
    // The stretch gives the toolbar and grid the height that the preview, added below without one,
    // leaves over.
    column->addWidget(content, 1);
    auto* previewHolder = new QWidget;
    columnLayout(previewHolder, {12, 0, 12, 12})->addWidget(buildPreviewBar());
    column->addWidget(previewHolder);

    StitchPanelCallbacks callbacks;
    // The panel does not change the page's settings itself: its edits come back through `edit`,
    // which applies them and then syncs the panel and the preview.
    callbacks.edit = [this](const auto& change) { edit(change); };
    callbacks.onSelectOutputDir = [this] { launchGuarded(selectOutputDir()); };
    callbacks.onSuffixChanged = [this](const QString& text) { setSuffix(text); };
    panel_ = new StitchSettingsPanel(settings_, suffix_, callbacks);
    return ToolPageFrame::sidePanelBody(main, panel_);
}

// Brings the widgets in line with `images_` after a change to the list. With images present it
// refreshes every part; with an empty list it clears the tiles and the preview if they were built.
// `ListChange::appended` may be passed only when images were added at the end and nothing before
// them changed, since `showGrid` then leaves the earlier tiles alone.
void ImageStitchHorizontalPage::showImagesState(ListChange change)
{
    // Has to come first, as the builder passed here creates the widgets the rest of the method
    // works on.
    const bool any = states_->show(!images_.isEmpty(), [this] { return buildImagesState(); });
    HighlightFrame* lit = any ? gridFrame_ : inputs_.emptyFrame();
    // `dragging_` remembers a drag reported by `inputs_`, so when the first images bring up the
    // grid during a drag, its frame takes over the highlight. The frame of the empty state is set
    // unlit here.
    lit->setHighlighted(any && dragging_);
    inputs_.lightFrame(lit);
    if (any) {
        showToolbar();
        showGrid(change);
        panel_->sync(settings_, suffix_, selectedImages());
        showPreview();
    } else if (view_) {
        // The tiles and the preview's pictures of an emptied list go with it, or they would stay
        // for the page's life.
        showGrid(ListChange::any);
        preview_->showImages(images_, settings_);
    }
    // Runs for both states, since the bar depends on the selected count, which is 0 for an empty
    // list.
    showRunBar();
}

QWidget* ImageStitchHorizontalPage::buildToolbar()
{
    const auto [bar, row] = compositionBand({16, 10, 16, 10}, 8);
    bar->setObjectName(QStringLiteral("stitch_toolbar"));
    row->addWidget(glyphLabel(QStringLiteral("photo_library"), 18, onSurfaceVariant()));
    // The label and the select-all button start without text; `showToolbar` sets both from the
    // current list.
    count_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600),
                               QStringLiteral("stitch_toolbar_count"));
    row->addWidget(count_, 1);
    selectAll_ = appButton(ButtonVariant::text, QString(), QStringLiteral("stitch_select_all"));
    connect(selectAll_, &QPushButton::clicked, this, [this] { toggleSelectAll(); });
    row->addWidget(selectAll_);
    inputs_.addButtonsTo(row, {.addLabel = t("image_tools.stitch.add_image", "添加图片"),
                               .addKey = QStringLiteral("stitch_add_image"),
                               .addGlyph = QStringLiteral("add_photo_alternate"),
                               .folderLabel = t("image_tools.stitch.add_folder", "添加文件夹"),
                               .folderKey = QStringLiteral("stitch_add_folder")});
    return bar;
}

void ImageStitchHorizontalPage::showToolbar()
{
    count_->setText(toolbarText());
    // The same test as in `toggleSelectAll`, so the label names what a press will do: with 3 of 5
    // selected it offers to select all, with 5 of 5 to deselect all. Change the two together.
    const bool all = selectedCount() == images_.size();
    selectAll_->setText(all ? t("image_tools.common.deselect_all", "取消全选") : t("image_tools.common.select_all", "全选"));
}

QWidget* ImageStitchHorizontalPage::buildGrid()
{
    // Tiles are keyed by path, and the press and remove handlers look the row up by path when they
    // run, because moves and removals shift the rows. The row found is used as an index into
    // `images_`, so the tiles must stay in the same order as the list.
    tiles_ = new FileTiles<StitchImageTile>(
        {.keyOf = [](const StitchImageTile& tile) { return tile.path; },
         .spokenName = [](const StitchImageTile& tile) { return tile.fileName; },
         .shownTexts = [](const StitchImageTile& tile) { return tile.shownTexts(); },
         .picturePath = [](const StitchImageTile& tile) { return tile.path; },
         .pictureArea = &StitchImageTile::pictureArea,
         .paint = [](const FileTilePaint& paint, const StitchImageTile& tile) { tile.paint(paint); },
         .press = {.run = [this](const StitchImageTile& tile) { toggleSelected(tiles_->rowOf(tile.path)); }},
         .remove = {.area = [](const StitchImageTile&, const QRectF& tile) -> std::optional<QRectF> {
                        return StitchImageTile::removeArea(tile);
                    },
                    .run = [this](const StitchImageTile& tile) { removeImage(tiles_->rowOf(tile.path)); }}},
        this);
    view_ = new FileTileView(tiles_, {.maxTileWidth = 200, .spacing = 12, .aspect = 1.0}, QStringLiteral("stitch_image_tiles"));
    view_->setAccessibleName(t("image_tools.stitch.image_tiles", "待拼接的图片"));
    // Reports a tile dropped on another once its drag has ended; it goes with the view.
    reorder_ = new ReorderDrag([this](int from, int to) { moveImage(from, to); }, view_);
    view_->setReorder(reorder_, [this](int row) {
        // The picture carried during a drag is made from the one the view holds for that row's
        // path.
        return StitchImageTile::carriedPicture(view_->pictures().picture(tiles_->at(row).path).image);
    });
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = columnLayout(body, {12, 12, 12, 12});
    column->addWidget(view_);
    // Keeps the tiles at the top when they need less height than the scroll area has.
    column->addStretch();
    scroll->setWidget(body);
    gridFrame_ = new HighlightFrame(12, false);
    auto* inner = columnLayout(gridFrame_, {2, 2, 2, 2});
    inner->addWidget(scroll);
    return gridFrame_;
}

// `selectedPosition` is the caller's running count of selected images, starting at 1; an image
// that is not selected gets 0 whatever was passed.
StitchImageTile ImageStitchHorizontalPage::tileOf(int index, int selectedPosition) const
{
    const StitchImageItem& item = images_[index];
    return {.path = item.path,
            .fileName = item.fileName,
            .width = item.width,
            .height = item.height,
            .selected = item.isSelected,
            .selectedPosition = item.isSelected ? selectedPosition : 0};
}

void ImageStitchHorizontalPage::showGrid(ListChange change)
{
    const int shown = tiles_->count();
    // Adding to the existing tiles needs at least one of them and no more tiles than images;
    // otherwise the whole list is set again.
    if (change == ListChange::appended && shown > 0 && shown <= images_.size()) {
        // Every other change sets the tiles at once, so those there are the first images' still.
        int position = int(std::count_if(images_.cbegin(), images_.cbegin() + shown, [](const StitchImageItem& i) { return i.isSelected; }));
        QList<StitchImageTile> added;
        for (int i = shown; i < images_.size(); ++i) {
            added.append(tileOf(i, images_[i].isSelected ? ++position : 0));
        }
        tiles_->append(added);
    } else {
        QList<StitchImageTile> all;
        all.reserve(images_.size());
        // Positions are counted afresh over the whole list: selected, unselected, selected gives
        // 1, 0, 2. This is why a toggle, move or removal has to come through here, as it can
        // renumber the tiles after it.
        int position = 0;
        for (int i = 0; i < images_.size(); ++i) {
            all.append(tileOf(i, images_[i].isSelected ? ++position : 0));
        }
        tiles_->sync(all);
    }
    // The layout's cached sizes are dropped first, or the hint read next could be the one from
    // before the tiles changed. The least height is then set by hand because Qt's layouts take no
    // minimum from the hint of a widget whose policy is Ignored, and the grid could be squeezed to
    // nothing.
    gridHolder_->layout()->invalidate();
    gridHolder_->setMinimumHeight(gridHolder_->minimumSizeHint().height());
}

QWidget* ImageStitchHorizontalPage::buildPreviewBar()
{
    auto* panel = new PreviewPanel(settings_.backgroundColor);
    // `showPreview` casts this pointer back to `PreviewPanel` without a check, so it must keep
    // pointing to one.
    previewBar_ = panel;
    panel->setObjectName(QStringLiteral("stitch_preview_bar"));
    panel->setFixedHeight(236);
    // The margins are counted from the widget's edge, not from the painted box. Less the 6, 2, 6
    // and 10 that the box is inset by, 12 remain at the sides and 10 above and below. Adjust them
    // along with the inset in `PreviewPanel::paintEvent`.
    auto* column = columnLayout(panel, {18, 12, 18, 20}, 8);
    auto* header = new QHBoxLayout;
    previewTitle_ = new QLabel(t("image_tools.stitch.preview_title", "拼接预览"));
    previewTitle_->setTextFormat(Qt::PlainText);
    QFont bold = previewTitle_->font();
    bold.setBold(true);
    previewTitle_->setFont(bold);
    header->addWidget(previewTitle_);
    previewHint_ = new QLabel(t("image_tools.stitch.scroll_hint", "可滚动查看"));
    previewHint_->setTextFormat(Qt::PlainText);
    // The stretch lets the hint take the spare width, which pushes the fullscreen button to the
    // far end.
    header->addWidget(previewHint_, 1);
    fullscreen_ = appButton(ButtonVariant::text, t("image_tools.stitch.fullscreen_preview", "大屏预览"),
                            QStringLiteral("stitch_fullscreen_preview"));
    connect(fullscreen_, &QPushButton::clicked, this, [this] { openFullscreenPreview(); });
    header->addWidget(fullscreen_);
    column->addLayout(header);
    // The page's preview and the fullscreen one are given the same thumbnail cache.
    preview_ = new StitchPreviewWidget(*thumbnails_, images_, settings_);
    column->addWidget(preview_, 1);
    return panel;
}

// Applies the stitch background to the bar and picks text colours that can be read on it, then
// hands the current images and settings to the preview. It runs after list changes and after
// settings edits alike.
void ImageStitchHorizontalPage::showPreview()
{
    static_cast<PreviewPanel*>(previewBar_)->setFill(settings_.backgroundColor);
    const bool light = isLightBackground(settings_.backgroundColor);
    // Black ink on a light background, white on a dark one, each partly transparent. The title and
    // button get the stronger ink and the hint the weaker: alpha 138 against 97 on light, 179
    // against 138 on dark.
    const QColor strong = light ? QColor(0, 0, 0, 138) : QColor(255, 255, 255, 179);
    const QColor soft = light ? QColor(0, 0, 0, 97) : QColor(255, 255, 255, 138);
    setLabelColor(previewTitle_, strong);
    setLabelColor(previewHint_, soft);
    // Restyled only when its ink changes: the page shows itself again at each turn of an add, and
    // each new sheet repolishes the button and paints it anew into Qt's pixmap cache (its panel at
    // a new palette, its glyph as a new icon), hundreds of copies over one add of thousands.
    const QString sheet = QStringLiteral("QPushButton { color: %1; }").arg(strong.name(QColor::HexArgb));
    // The sheet also records which ink the glyph was last given, so both have to be set together.
    // The name includes the alpha: black at 138 becomes #8a000000, so inks that differ only in
    // opacity still count as different.
    if (fullscreen_->styleSheet() != sheet) {
        setButtonGlyph(fullscreen_, QStringLiteral("fullscreen"), [strong](const ThemeData&) { return strong; });
        fullscreen_->setStyleSheet(sheet);
    }
    fullscreen_->setEnabled(selectedCount() > 0);
    preview_->showImages(images_, settings_);
}

void ImageStitchHorizontalPage::showRunBar()
{
    // The previous bar is passed in and the result stored back, so that a bar can be kept across
    // refreshes. The function at the end makes the status label, which is created without text.
    runBar_ = keptCompositionRunBar(*frame_, runBar_, run_, selectedCount(), QStringLiteral("stitch_start"), [this] {
        runStatus_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("stitch_status"));
        return runStatus_;
    });
    // The label exists only once the function above has run, hence the test. Its text is set on
    // every refresh, so a kept bar shows the current count too.
    if (runStatus_) {
        runStatus_->setText(tolvane::tr(QStringLiteral("image_tools.stitch.selected_count"), QStringLiteral("已选择 {count} 张图片"),
                                        {{QStringLiteral("count"), QString::number(selectedCount())}}));
    }
}

// The way into `settings_` for the panel's edits and for both folder pickers. The change is
// applied in place, then the panel and preview are refreshed. The tiles, toolbar and run bar are
// left alone because they show nothing taken from the settings.
void ImageStitchHorizontalPage::edit(const std::function<void(StitchSettings&)>& change)
{
    change(settings_);
    // The settings are changed even when there is no panel yet; it is given the current values
    // when it is built.
    if (panel_) {
        panel_->sync(settings_, suffix_, selectedImages());
        showPreview();
    }
}

void ImageStitchHorizontalPage::setSuffix(const QString& suffix)
{
    // Kept exactly as typed, with no refresh; `prepareRun` trims it, so spaces do not vanish from
    // the field while the user is typing.
    suffix_ = suffix;
}

void ImageStitchHorizontalPage::toggleSelected(int index)
{
    // The index comes from a lookup by path, so a row outside the list is ignored here and in
    // `removeImage`.
    if (index < 0 || index >= images_.size()) {
        return;
    }
    images_[index].isSelected = !images_[index].isSelected;
    showImagesState();
}

void ImageStitchHorizontalPage::toggleSelectAll()
{
    // Read once before the loop, since the count changes as items are set. A partial selection
    // becomes a full one; only a full selection is cleared.
    const bool all = selectedCount() == images_.size();
    for (StitchImageItem& item : images_) {
        item.isSelected = !all;
    }
    showImagesState();
}

void ImageStitchHorizontalPage::removeImage(int index)
{
    if (index < 0 || index >= images_.size()) {
        return;
    }
    images_.removeAt(index);
    // Taking out the last image leaves the list empty, and this call then switches the page to its
    // empty state.
    showImagesState();
}

void ImageStitchHorizontalPage::moveImage(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= images_.size() || to >= images_.size()) {
        return;
    }
    // `to` is the index the image has after the move. Moving 0 to 2 in A, B, C, D takes A out,
    // leaving B, C, D, and inserts it at 2, giving B, C, A, D. The selected images are passed to
    // the stitch in this order.
    const StitchImageItem moved = images_.takeAt(from);
    images_.insert(to, moved);
    showImagesState();
}

void ImageStitchHorizontalPage::clearAll()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    images_ = {};
    showImagesState();
    // Released after the tiles and preview have been given the empty list, so that refresh cannot
    // fill the cache again afterwards.
    thumbnails_->release();
}

QWidget* ImageStitchHorizontalPage::openFullscreenPreview()
{
    // The button is disabled while nothing is selected, but the method checks for itself as well
    // and returns null then, which a caller has to allow for.
    if (selectedImages().isEmpty()) {
        return nullptr;
    }
    return openStitchFullscreenPreview(this, *thumbnails_, selectedImages(), settings_);
}

QCoro::Task<void> ImageStitchHorizontalPage::addImageFiles(QStringList paths)
{
    // New items are appended at the end of `images_`, which lets `showGrid` keep the tiles already
    // there. The function that appends them only extends the list and refreshes no widget itself.
    return StitchActions::addNewItems(
        std::move(paths), this, &loading_,
        StitchActions::presentIn(images_),
        [this] {
            return [this](const StitchImageItem& item) {
                images_.append(item);
            };
        },
        &showTaken_);
}

QCoro::Task<void> ImageStitchHorizontalPage::selectOutputDir()
{
    // The folder goes through `edit`, so the panel shows it at once.
    return pickFolderInto(picker_, this, [this](const QString& folder) { edit([&](StitchSettings& s) { s.outputDir = folder; }); });
}

std::optional<ToolRunJob<SavedFile>> ImageStitchHorizontalPage::prepareRun()
{
    const QList<StitchImageItem> selected = selectedImages();
    // One image cannot be stitched, so fewer than two selected gives a warning and no job. Images
    // in the list that are not selected do not count.
    if (selected.size() < 2) {
        feedback_.warning(t("image_tools.stitch.at_least_2", "请至少选择2张图片"));
        return std::nullopt;
    }
    const QString trimmed = suffix_.trimmed();
    // A suffix of spaces alone counts as empty and becomes _stitched, while one with spaces around
    // it loses just those.
    const QString suffix = trimmed.isEmpty() ? QStringLiteral("_stitched") : trimmed;
    const QString unknown = t("image_tools.stitch.unknown_error", "未知错误");
    // A folder picked on the way to the run is stored through `edit`, so it is kept in the
    // settings for the next one. The job itself captures copies of the selection, settings and
    // texts and not the page, so changes made while it runs do not affect it.
    return compositionJob(picker_, this, settings_.outputDir,
                          [this](const QString& folder) { edit([&](StitchSettings& s) { s.outputDir = folder; }); },
                          [selected, settings = settings_, suffix, unknown](QString folder) {
                              // The captured settings are constant inside the lambda, so a copy
                              // takes the folder the job is given, which may differ from the one
                              // set when the run was prepared.
                              StitchSettings into = settings;
                              into.outputDir = std::move(folder);
                              return stitchWritten(selected, std::move(into), suffix, unknown);
                          });
}

}  // namespace tolvane
