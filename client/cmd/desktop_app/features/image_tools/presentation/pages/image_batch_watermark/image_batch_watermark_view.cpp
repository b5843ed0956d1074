// The batch watermark page's bands and grids: the size band, the drop zone, the file grid and the
// run bar with the run's progress and summary. The page's behaviour lives in image_batch_watermark_page.cpp.

#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/theme/status_visual_theme.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_part_style.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_progress.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kMaxTileWidth = 240;
constexpr int kTileSpacing = 12;

QString failedItemsLine(const QStringList& failedItems)
{
    if (failedItems.isEmpty()) {
        return {};
    }
    return t("image_tools.common.failed_items", "失败项: {items}", {{QStringLiteral("items"), shortFailedItems(failedItems)}});
}

}  // namespace

QWidget* ImageBatchWatermarkPage::buildSizeBand()
{
    auto* band = new TintedBox([this](const ThemeData& theme) {
        return mismatch_ ? statusVisualOf(theme).warningSurface : statusVisualOf(theme).successSurface;
    }, 0);
    band->setObjectName(QStringLiteral("batch_watermark_size_band"));
    auto* row = boxLayout(QBoxLayout::LeftToRight, band, {12, 10, 12, 10}, 8);
    // Its glyph, words and tone are the list's, set in showSizeBand.
    const ColorFn tone = [](const ThemeData& theme) { return statusVisualOf(theme).success; };
    sizeGlyph_ = glyphLabel(QStringLiteral("check_circle"), 20, tone);
    row->addWidget(sizeGlyph_, 0, Qt::AlignTop);
    sizeStatus_ = themedElidedLabel(QString(), 3, styleLook(&TextTheme::bodyMedium, tone, 1.0, 500), QStringLiteral("batch_watermark_size_status"));
    row->addWidget(sizeStatus_, 1);
    removeUnmatched_ = appButton(ButtonVariant::text, t("image_tools.batch_watermark.remove_unmatched", "移除不符合的图片"),
                                 QStringLiteral("batch_watermark_remove_unmatched"));
    connect(removeUnmatched_, &QPushButton::clicked, this, [this] { removeInvalidFiles(); });
    row->addWidget(removeUnmatched_, 0, Qt::AlignRight);
    return band;
}

void ImageBatchWatermarkPage::showSizeBand()
{
    sizeBand_->setVisible(reference_.has_value());
    if (!reference_) {
        return;
    }
    const bool mismatch = mismatch_;
    const ColorFn tone = [mismatch](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return mismatch ? status.warning : status.success;
    };
    // The glyph and the tone follow a change of the state alone: each file listed changes the
    // count, which is the words'.
    const bool toneChanged = bandShowsMismatch_ != mismatch;
    bandShowsMismatch_ = mismatch;
    if (toneChanged) {
        setLabelGlyph(sizeGlyph_, mismatch ? QStringLiteral("warning_amber") : QStringLiteral("check_circle"), tone);
    }
    const QString sizes = QStringLiteral("%1 x %2").arg(reference_->width()).arg(reference_->height());
    sizeStatus_->setText(mismatch
        ? t("image_tools.batch_watermark.size_mismatch", "检测到不同尺寸的图片，批量水印要求所有图片尺寸一致 ({sizes})", {{QStringLiteral("sizes"), sizes}})
        : t("image_tools.batch_watermark.size_info", "图片尺寸: {size}，共 {count} 张",
            {{QStringLiteral("size"), sizes}, {QStringLiteral("count"), int(files_.size())}}));
    if (toneChanged) {
        setThemedLook(sizeStatus_, styleLook(&TextTheme::bodyMedium, tone, 1.0, 500));
        removeUnmatched_->setVisible(mismatch);
        sizeBand_->update();
    }
}

QWidget* ImageBatchWatermarkPage::buildDropZone()
{
    ToolFileInput::Options zone;
    zone.title = t("image_tools.batch_watermark.drop_hint", "点击选择图片或拖放图片/文件夹到这里");
    zone.subtitle = t("image_tools.batch_watermark.supported_formats", "支持 JPG、PNG、WebP 格式\n批量水印要求所有图片尺寸一致\n支持拖拽文件夹（自动递归扫描）");
    zone.glyph = QStringLiteral("add_photo_alternate");
    zone.onPickFiles = [this] { launchGuarded(selectFiles()); };
    zone.onPickFolder = [this] { launchGuarded(selectFolder()); };
    zone.acceptedTypes = {QStringLiteral("JPG"), QStringLiteral("PNG"), QStringLiteral("WebP")};
    zone.onFilesDropped = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); };
    return new ToolFileInput(kit::imageInputOptions(std::move(zone), feedback_));
}

QWidget* ImageBatchWatermarkPage::buildFileGrid()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 12);
    auto* tools = new QWidget;
    auto* flow = new FlowLayout(12, 8, tools);
    auto* add = appButton(ButtonVariant::filled, t("image_tools.batch_watermark.add_image", "添加图片"),
                          QStringLiteral("batch_watermark_add_images"));
    setButtonGlyph(add, QStringLiteral("add_photo_alternate"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
    auto* folder = appButton(ButtonVariant::outlined, t("image_tools.batch_watermark.add_folder", "添加文件夹"),
                             QStringLiteral("batch_watermark_add_folder"));
    setButtonGlyph(folder, QStringLiteral("create_new_folder"));
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(selectFolder()); });
    flow->addWidget(add);
    flow->addWidget(folder);
    total_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("batch_watermark_total"));
    flow->addWidget(total_);
    column->addWidget(tools);
    column->addWidget(dividerLine(Qt::Horizontal, dividerColorRole()));

    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tiles_ = new FileTiles<BatchWatermarkFile>(
        {.keyOf = [](const BatchWatermarkFile& file) { return file.path; },
         .spokenName = [](const BatchWatermarkFile& file) { return file.name; },
         .shownTexts = [this](const BatchWatermarkFile& file) { return tileOf(file).shownTexts(); },
         .picturePath = [](const BatchWatermarkFile& file) { return file.path; },
         .pictureArea = &WatermarkFileTile::pictureArea,
         .turns = [](const BatchWatermarkFile& file) { return file.status == QLatin1String("processing"); },
         .paint = [this](const FileTilePaint& paint, const BatchWatermarkFile& file) { tileOf(file).paint(paint); },
         .remove = {.area = [this](const BatchWatermarkFile& file, const QRectF& tile) -> std::optional<QRectF> {
                        if (!tileOf(file).showsRemoveMark()) {
                            return std::nullopt;
                        }
                        return WatermarkFileTile::removeArea(tile);
                    },
                    .tip = [](const BatchWatermarkFile&) {
                        return t("image_tools.common.remove", "删除");
                    },
                    .run = [this](const BatchWatermarkFile& file) { removeFile(tiles_->rowOf(file.path)); }}},
        this);
    auto* view = new FileTileView(tiles_, {.maxTileWidth = kMaxTileWidth, .spacing = kTileSpacing}, QStringLiteral("batch_watermark_grid"));
    view->setAccessibleName(t("image_tools.batch_watermark.file_tiles", "待加水印的图片"));
    auto* holder = new QWidget;
    auto* holderColumn = columnLayout(holder, {0, 0, 0, 0});
    holderColumn->addWidget(view);
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return box;
}

QString ImageBatchWatermarkPage::failedItemsText() const
{
    return isProcessing() ? QString() : failedItemsLine(failedItems());
}

QWidget* ImageBatchWatermarkPage::buildBottomBar()
{
    // Beside the start button: the run's progress with its cancel while it goes, its summary after.
    auto* status = new QWidget;
    auto* column = columnLayout(status, {0, 0, 0, 0}, 0);
    // The progress's line and cancel without a frame or spinner of their own (the start button
    // turns its own); then the summary on the bar itself: its glyph beside the counts, the failed
    // items under them in the warning colour.
    column->addWidget(new ToolRunProgressBlock(ToolRunProgressStyle{}, *run_, QStringLiteral("batch_watermark")));
    const ToolResultCard::Style summary{
        .padding = {0, 0, 0, 0},
        .spacing = 6,
        .radius = 0,
        .tintFill = 0,
        .tintBorder = 0,
        .glyphSize = 18,
        .glyphGap = 12,
        .lineSpacing = 6,
        .messageLook = styleLook(&TextTheme::bodyMedium, onSurface()),
        .detailLook = styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).warning; })};
    column->addWidget(new ToolResultCard(summary, *run_, QStringLiteral("batch_watermark")));
    return new ToolRunBar(ToolRunBar::Docked{.status = status, .key = QStringLiteral("batch_watermark_start"), .run = run_});
}

}  // namespace tolvane
