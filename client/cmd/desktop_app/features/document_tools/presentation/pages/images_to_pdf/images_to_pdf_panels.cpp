// The images-to-PDF page's views: the empty state with its drop zone, the reorderable list of
// image cards, and the settings panel with its statistics, folder selector and generate bar.

#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"

#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "features/document_tools/presentation/widgets/option_card.h"
#include "core/i18n/tr_literal.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/dropped_local_files.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/layout/width_form.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace dt = document_tools;

namespace {

const QString kImagesToPdfTool = QStringLiteral("images_to_pdf");

// The list panel takes every dropped local file, unfiltered; the page sorts them out.
class ImageListDropTarget : public QWidget {
public:
    explicit ImageListDropTarget(std::function<void(const QStringList&)> onDrop) : onDrop_(std::move(onDrop))
    {
        // A widget gets no drag or drop events until it accepts drops.
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Accepting the enter event is what lets the drop arrive at all. URLs of every kind pass
        // here, as the local files among them are sorted out at the drop.
        if (event->mimeData()->hasUrls()) {
            event->acceptProposedAction();
        }
    }
    void dropEvent(QDropEvent* event) override
    {
        const QStringList paths = droppedLocalFilePaths(event->mimeData());
        // A drop without a local file, such as a web link, is left unaccepted and the page is not
        // told.
        if (!paths.isEmpty()) {
            event->acceptProposedAction();
            onDrop_(paths);
        }
    }

private:
    std::function<void(const QStringList&)> onDrop_;
};

// The margins of a panel: 16 when compact, 24 else.
void followPadding(WidthForm* form, QWidget* panel, QLayout* column)
{
    // The column's margins are set in this callback and nowhere else, so a panel that skips it
    // keeps the style's default margins.
    form->follow(panel, [column](int taken) {
        const int padding = taken == 0 ? 16 : 24;
        column->setContentsMargins(padding, padding, padding, padding);
    });
}

}  // namespace

// Builds the page's views once and fills the member pointers that the show methods write to later,
// so it runs before any of them. The constructor must have made the form, the run and the name
// field by then: the panels follow the form, the frame and the bar take the run, and the settings
// panel takes in the field.
void ImagesToPdfPage::buildFrame()
{
    frame_ = ToolPageFrame::fill(this, {.title = t("document_tools.images_to_pdf", "图片转 PDF"),
                                        .subtitle = QString(),
                                        .glyph = QStringLiteral("picture_as_pdf"),
                                        .onBack = onBack_});
    frame_->followRun(*run_);
    frame_->backButton()->setToolTip(t("document_tools.back", "返回"));
    // Both states stand built, the one that holds shown: the empty state alone, or the list beside
    // its settings, the generate bar at the settings' foot.
    auto* body = new QWidget;
    // Both states are given the same stretch. A hidden widget takes no room in a layout, so the
    // one shown gets the whole body.
    auto* states = columnLayout(body, {0, 0, 0, 0}, 0);
    emptyState_ = buildEmptyState();
    states->addWidget(emptyState_, 1);
    // Building these two panels also creates list_, cards_ and the labels of the figures, which
    // showTotals uses without a null check.
    work_ = new AdaptiveSidePanelLayout({.primary = buildFileListPanel(),
                                         .sidePanel = frame_->settingsWithBottomBar(buildSettingsPanel()),
                                         .stackedSidePanelMaxHeight = ToolPageFrame::kStackedPanelMaxHeight});
    states->addWidget(work_, 1);
    frame_->setBody(body);
    // Kept in a member because the bar is hidden with the list: with no images there is nothing to
    // start.
    bottomBar_ = buildBottomBar();
    frame_->setBottomBar(bottomBar_);
    // Kept as well, since showTotals hides the button while the list is empty.
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear_all"), t("document_tools.clear", "清空"),
                           MCPDebugKeys::documentToolAction(kImagesToPdfTool, QStringLiteral("clear")));
    connect(clear_, &QToolButton::clicked, this, [this] { clearFiles(); });
    frame_->addAction(clear_);
}

void ImagesToPdfPage::showImages()
{
    // Only the images that already have their turn are passed. With 300 listed and 48 carded,
    // passing the whole list here would ask for the other 252 cards at once on a simple removal or
    // move, which the shares are there to avoid.
    cards_->show(images_.mid(0, carded_));
    showTotals();
}

void ImagesToPdfPage::showNextCards()
{
    // As many cards as keep a turn of the event loop short; the rest on the turns after.
    constexpr int kCardsPerTurn = 48;
    // For 100 images the shares are 48, 48 and 4. A call that comes after the list was cleared
    // gets a share of 0 and adds nothing, so a turn asked for earlier needs no cancelling.
    const int share = std::min(kCardsPerTurn, int(images_.size()) - carded_);
    // Appends behind the cards already there, so adding images does not go through the earlier
    // ones again.
    cards_->append(images_.mid(carded_, share));
    carded_ += share;
    // Asks for another turn while images are left without a card; once the counts meet, the chain
    // stops until more files are added.
    if (carded_ < images_.size()) {
        moreCards_.ask();
    }
    showTotals();
}

// The figures come from images_ and not from the cards, so after a drop of 300 files the page
// reads 300 at once while the cards are still joining. Each change of the list ends here, which
// keeps the visible state and the numbers in step.
void ImagesToPdfPage::showTotals()
{
    // The one test that chooses between the two states: the empty state is visible exactly when
    // the work area, the bar and the clear button are not.
    const bool listed = !images_.isEmpty();
    emptyState_->setVisible(!listed);
    work_->setVisible(listed);
    bottomBar_->setVisible(listed);
    clear_->setVisible(listed);
    const QString count = QString::number(images_.size());
    imageCount_->setText(t("document_tools.image_count", "{count} 张图片", {{QStringLiteral("count"), count}}));
    countValue_->setText(t("document_tools.image_count", "{count} 张图片", {{QStringLiteral("count"), count}}));
    sizeValue_->setText(totalSizeFormatted());
    // The estimate is the image count itself, as each listed image becomes one page.
    pagesValue_->setText(t("document_tools.page_count_value", "{count} 页", {{QStringLiteral("count"), count}}));
}

// Sets a title row above a drop zone that takes the remaining height. Picked and dropped files
// both end in addFiles, the same way in as from the list panel, so the same checks apply to them.
QWidget* ImagesToPdfPage::buildEmptyState()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    followPadding(form_, panel, column);
    column->setSpacing(24);
    auto* header = rowLayout(16);
    auto* badge = new TintedBox([](const ThemeData& theme) { return withAlpha(theme.colorScheme.secondary, 0.12); }, 12);
    badge->setFixedSize(56, 56);
    auto* badgeBox = rowLayout(badge, {0, 0, 0, 0});
    // The 30 pixel glyph is centred in the 56 pixel badge, which leaves 13 on each side.
    badgeBox->addWidget(glyphLabel(QStringLiteral("picture_as_pdf"), 30, schemeColorOf(&ColorScheme::secondary)), 0, Qt::AlignCenter);
    header->addWidget(badge);
    auto* texts = columnLayout(4);
    texts->addWidget(themedLabel(t("document_tools.images_to_pdf", "图片转 PDF"),
                                 styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
    texts->addWidget(themedLabel(t("document_tools.images_to_pdf_desc", "将多张图片合并为单个 PDF 文档，支持自定义页面设置"),
                                 styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    header->addLayout(texts, 1);
    column->addLayout(header);
    // The types given here repeat the picker's filter in selectFiles; addFiles still tests each
    // path, so a change of the supported formats has to reach all three.
    column->addWidget(new ToolFileInput({.look = ToolFileInput::Look::accentCard,
                                         .accent = schemeColorOf(&ColorScheme::secondary),
                                         .title = t("document_tools.add_images_to_convert", "添加要转换的图片"),
                                         .subtitle = t("document_tools.images_format_hint_lite", "Lite 支持 PNG、JPG、JPEG"),
                                         .glyph = QStringLiteral("add_photo_alternate"),
                                         .onPickFiles = [this] { launchGuarded(selectFiles()); },
                                         .takesFolders = false,
                                         .acceptedTypes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
                                         .onFilesDropped = [this](const QStringList& paths) { addFiles(paths); }}),
                      1);
    return panel;
}

// Builds the panel shown while images are listed: a bar with the count and the add button, a hint,
// and the list. The whole panel is the drop target, so files can be dropped beside the cards too.
QWidget* ImagesToPdfPage::buildFileListPanel()
{
    auto* panel = new ImageListDropTarget([this](const QStringList& paths) { addFiles(paths); });
    panel->setObjectName(QStringLiteral("images_to_pdf_list_panel"));
    auto* column = new QVBoxLayout(panel);
    followPadding(form_, panel, column);
    column->setSpacing(12);
    auto* bar = new QHBoxLayout;
    auto* chip = new TintedBox([](const ThemeData& theme) { return withAlpha(theme.colorScheme.secondary, 0.1); }, 16);
    auto* chipRow = rowLayout(chip, {10, 4, 12, 4}, 6);
    chipRow->addWidget(glyphLabel(QStringLiteral("image"), 16, schemeColorOf(&ColorScheme::secondary)));
    // Starts blank; showTotals writes the count, first at the end of the page's constructor.
    imageCount_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, schemeColorOf(&ColorScheme::secondary), 1.0, 600),
                              QStringLiteral("images_to_pdf_count"));
    chipRow->addWidget(imageCount_);
    bar->addWidget(chip);
    bar->addStretch(1);
    auto* add = appButton(ButtonVariant::outlined, t("document_tools.add_images", "添加图片"),
                          MCPDebugKeys::documentToolAction(kImagesToPdfTool, QStringLiteral("add_images")));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
    bar->addWidget(add);
    column->addLayout(bar);
    // A box one pixel high serves as the line, so that its colour comes from the theme like the
    // other boxes.
    auto* divider = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }, 0);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    auto* hint = new TintedBox([](const ThemeData& theme) { return withAlpha(theme.colorScheme.primary, 0.08); }, 8);
    auto* hintRow = rowLayout(hint, {12, 8, 12, 8}, 8);
    hintRow->addWidget(glyphLabel(QStringLiteral("info"), 16, schemeColorOf(&ColorScheme::primary)));
    hintRow->addWidget(themedLabel(t("document_tools.drag_to_reorder_images", "拖拽图片卡片可调整顺序，也可以继续拖入更多图片"),
                                   styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                       1);
    column->addWidget(hint);
    // The page keeps its cards in the list; a card dropped elsewhere in the list is a move.
    list_ = new ReorderableCardList(QStringLiteral("images_to_pdf_list"), 0, {}, [this](int from, int to) { onReorder(from, to); });
    list_->setAccessibleName(t("document_tools.images_to_pdf_list", "要转换的图片"));
    // Ties cards to images by path, so a reorder moves a card along with its decoded thumbnail
    // instead of making it anew. The keeper is built on list_, which therefore has to exist first.
    // As the same file may be listed twice, a path can stand for more than one entry.
    cards_ = std::make_unique<CardListKeeper<ImageFile, ImagesToPdfCard>>(
        *list_, CardListKeeper<ImageFile, ImagesToPdfCard>::Params{
                    .keyOf = [](const ImageFile& image) { return image.path; },
                    .make = [this](const ImageFile& image) {
                        // The place is looked up at the press, because rows shift after the card
                        // is made. Going by the card and not by its path also picks the right one
                        // of two cards for the same file.
                        return new ImagesToPdfCard(image, form_, [this](const QWidget* card) { removeFile(cards_->indexOf(card)); });
                    },
                    .show = [](ImagesToPdfCard& card, const ImageFile&, int row) { card.showImage(row); }});
    column->addWidget(list_, 1);
    return panel;
}

// Builds the settings column: file name, folder, page size, scaling and the figures. The controls
// take their first values from the page's members, and their changes go back through the page's
// setters, so a value set in code and one set by hand take the same path.
QWidget* ImagesToPdfPage::buildSettingsPanel()
{
    auto* panel = new dt::SettingsColumn(QStringLiteral("tune"), t("document_tools.conversion_settings", "转换设置"));
    auto* nameBox = new QWidget;
    auto* nameColumn = columnLayout(nameBox, {0, 0, 0, 0}, 6);
    auto* nameRow = rowLayout(6);
    outputName_->setPlaceholderText(t("document_tools.input_filename_hint", "输入文件名"));
    // The constructor made the field without a parent; adding it to this layout gives it one.
    nameRow->addWidget(outputName_, 1);
    // The ending stands beside the field as fixed text, so the user types the name alone.
    nameRow->addWidget(themedLabel(QStringLiteral(".pdf"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    nameColumn->addLayout(nameRow);
    nameColumn->addWidget(themedLabel(t("document_tools.safe_output_hint", "文件已存在时会自动重命名，不会覆盖原文件"),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    panel->addWidget(new dt::OptionCard(t("document_tools.output_filename", "输出文件名"), QStringLiteral("edit"), nameBox));
    // The folder row's holder, as it was when the row alone was drawn again.
    auto* folder = new QWidget;
    columnLayout(folder, {0, 0, 0, 0}, 0)->addWidget(buildOutputDirectorySelector());
    panel->addWidget(new dt::OptionCard(t("document_tools.output_dir", "输出目录"), QStringLiteral("folder"), folder));

    auto* sizes = new QComboBox;
    pageSizes_ = sizes;
    sizes->setObjectName(MCPDebugKeys::documentToolField(kImagesToPdfTool, QStringLiteral("page_size")));
    const std::pair<PdfImagePageSize, const char*> options[] = {
        {PdfImagePageSize::a4, "A4 (210 × 297 mm)"},
        {PdfImagePageSize::letter, "Letter (8.5 × 11 in)"},
        {PdfImagePageSize::a3, "A3 (297 × 420 mm)"},
        {PdfImagePageSize::a5, "A5 (148 × 210 mm)"},
    };
    // The entry's data is the enum value as an int, which setPageSize searches for and the handler
    // below casts back. The labels hold a multiplication sign outside ASCII, hence fromUtf8.
    for (const auto& [size, label] : options) {
        sizes->addItem(QString::fromUtf8(label), int(size));
        // The entry just added is the last one, so its index is the count less one. With the
        // default a4 that is index 0.
        if (size == pageSize_) {
            sizes->setCurrentIndex(sizes->count() - 1);
        }
    }
    // Connected after the entries are in and the current one is chosen, as filling a combo box
    // changes its index and would otherwise call setPageSize during the build.
    connect(sizes, &QComboBox::currentIndexChanged, this,
            [this, sizes](int index) { setPageSize(PdfImagePageSize(sizes->itemData(index).toInt())); });
    panel->addWidget(new dt::OptionCard(t("document_tools.page_size", "页面大小"), QStringLiteral("aspect_ratio"), sizes));

    auto* scaling = new QWidget;
    auto* scalingRow = rowLayout(scaling, {0, 0, 0, 0});
    auto* scalingText = columnLayout(2);
    const QString fitLabel = t("document_tools.fit_to_page", "适应页面大小");
    scalingText->addWidget(themedLabel(fitLabel, styleLook(&TextTheme::bodyMedium, onSurface())));
    scalingText->addWidget(themedLabel(t("document_tools.image_scales_to_fit", "图片将缩放以适应页面"),
                                       styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    scalingRow->addLayout(scalingText, 1);
    auto* fit = new AppSwitch;
    fit_ = fit;
    fit->setObjectName(MCPDebugKeys::documentToolField(kImagesToPdfTool, QStringLiteral("fit_to_page")));
    // Named by the label beside it rather than by the card's title.
    fit->setAccessibleName(fitLabel);
    fit->setCheckable(true);
    // Set before the signal is connected, so showing the starting value does not count as a change
    // by the user.
    fit->setChecked(fitToPage_);
    connect(fit, &AppSwitch::toggled, this, [this](bool on) { setFitToPage(on); });
    scalingRow->addWidget(fit);
    panel->addWidget(new dt::OptionCard(t("document_tools.image_scaling", "图片缩放"), QStringLiteral("photo_size_select_large"),
                                        scaling));
    panel->addWidget(buildStatistics());
    return panel;
}

// Builds the three figures as pairs of label and value. The table holds the address of each member
// pointer, so the loop below can create the value label and store it for showTotals in one step.
QWidget* ImagesToPdfPage::buildStatistics()
{
    auto* box = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; }, 12);
    auto* column = columnLayout(box, {16, 12, 16, 12}, 8);
    // The figures are set as the list changes (showImages).
    const std::pair<QString, QLabel**> rows[] = {
        {t("document_tools.image_count_label", "图片数量"), &countValue_},
        {t("document_tools.total_size", "总大小"), &sizeValue_},
        {t("document_tools.estimated_pages", "预计页数"), &pagesValue_},
    };
    // The labels are made once and kept in this list, which the callback copies; a change of form
    // only places them again.
    QList<std::pair<QWidget*, QWidget*>> shown;
    for (const auto& [label, value] : rows) {
        *value = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700));
        shown.append(std::pair<QWidget*, QWidget*>(themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), *value));
    }
    // Each figure under its label when compact, at the end of its line else.
    form_->follow(box, [column, shown](int taken) {
        const bool compact = taken == 0;
        // Takes the old rows out before new ones are added. Deleting a row's layout does not
        // delete the labels in it, which belong to the box, so they can be placed again. On the
        // first pass the column is empty and the loop does nothing.
        while (QLayoutItem* item = column->takeAt(0))
            delete item;
        for (const auto& [label, value] : shown) {
            // The two branches have different types, so one is cast to the shared base for the
            // conditional to compile.
            QBoxLayout* row = compact ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
            row->addWidget(label);
            // Only the wide row needs the stretch, which pushes the value to the far end; in the
            // compact form the value simply follows under its label.
            if (!compact) {
                row->addStretch(1);
            }
            row->addWidget(value);
            column->addLayout(row);
        }
    });
    return box;
}

void ImagesToPdfPage::showOutputDirectory()
{
    // Shows the last part of the path only: /data/scans/out reads as out. With no folder set the
    // name is empty.
    folderRow_->setPlace(outputDirectory_ ? QFileInfo(*outputDirectory_).fileName() : QString());
}

// Builds the row that shows the output folder and opens the folder picker. It is made once and
// kept in folderRow_, and showOutputDirectory updates it in place after a pick, a clear or a run
// that brought a folder.
QWidget* ImagesToPdfPage::buildOutputDirectorySelector()
{
    OutputLocationRow::Params row;
    row.key = MCPDebugKeys::documentToolAction(kImagesToPdfTool, QStringLiteral("pick_output_dir"));
    row.emptyText = t("document_tools.select_output_folder", "选择输出文件夹");
    row.chosenCaption = t("document_tools.output_dir", "输出目录");
    if (outputDirectory_) {
        row.chosenName = QFileInfo(*outputDirectory_).fileName();
    }
    // The clear button resets the stored folder through the page, which then updates this same
    // row.
    row.chosenMark = dt::clearOutputButton(QStringLiteral("images_to_pdf_clear_output_dir"), [this] { clearOutputDirectory(); });
    row.onPick = [this] { launchGuarded(selectOutputDirectory()); };
    row.look.emptyGlyphColor = onSurfaceVariant();
    row.look.chosenFill = [](const ThemeData& theme) { return withAlpha(theme.colorScheme.primary, 0.06); };
    // The page is the parent at first; the layout of the folder holder takes the row over when
    // buildSettingsPanel adds it.
    folderRow_ = new OutputLocationRow(std::move(row), this);
    return folderRow_;
}

// Builds the bar that starts the run. It is given run_ itself, so the run must exist before the
// frame is built.
QWidget* ImagesToPdfPage::buildBottomBar()
{
    auto* bar = new ToolRunBar(ToolRunBar::Params{.key = MCPDebugKeys::documentToolAction(kImagesToPdfTool, QStringLiteral("start")), .run = run_});
    QPushButton* start = bar->startButton();
    // In the theme's secondary colours, read again on a switch of theme.
    watchTheme(start, [start] {
        // The scheme is looked up inside the callback: colours captured outside it would stay
        // those of the theme in force when the bar was built.
        const ColorScheme& scheme = themeOf(start).colorScheme;
        start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }").arg(scheme.secondary.name(), scheme.onSecondary.name()));
    });
    return bar;
}

}  // namespace tolvane
