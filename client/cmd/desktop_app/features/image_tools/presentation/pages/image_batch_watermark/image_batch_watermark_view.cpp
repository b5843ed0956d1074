// The batch watermark page's bands and grids: the size band, the drop zone, the file grid and the
// bottom bar with its progress and failures. The page's behaviour lives in image_batch_watermark_page.cpp.

#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_card.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/tool_page/tool_page_colors.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/tr.h"
#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kMaxTileWidth = 240;
constexpr int kTileSpacing = 12;
constexpr int kFailedShown = 3;

// A band with a fill colour of the theme, for the size band and the bottom bar.
class Band : public QWidget {
public:
    Band(std::function<QColor(const QWidget*)> fill, bool topDivider) : fill_(std::move(fill)), topDivider_(topDivider) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), fill_(this));
        if (topDivider_) {
            painter.fillRect(QRect(0, 0, width(), 1), dividerColor(themeOf(this)));
        }
    }

private:
    std::function<QColor(const QWidget*)> fill_;
    bool topDivider_;
};

// The empty state: the whole area picks files on a tap and lights up while a drag is over it.
class BatchDropArea : public QWidget {
public:
    BatchDropArea(bool dragging, std::function<void()> onTap) : dragging_(dragging), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("batch_watermark_drop_zone"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (onTap_) {
            onTap_();
        }
    }
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = theme.colorScheme.primary;
        fill.setAlphaF(dragging_ ? 0.12 : 0.04);
        paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 16, fill,
                        BorderSide{dragging_ ? theme.colorScheme.primary : dividerColor(theme), dragging_ ? 2.0 : 1.0});
    }

private:
    bool dragging_;
    std::function<void()> onTap_;
};

QWidget* spinner(QColor colour)
{
    return new CircularProgress(18, 2, colour);
}

}  // namespace

QWidget* ImageBatchWatermarkPage::buildSizeBand()
{
    const bool mismatch = mismatch_;
    auto* band = new Band([mismatch](const QWidget* w) {
        return mismatch ? statusVisual(w).warningSurface : statusVisual(w).successSurface;
    }, false);
    band->setObjectName(QStringLiteral("batch_watermark_size_band"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, band);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    const ColorFn tone = [mismatch](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return mismatch ? status.warning : status.success;
    };
    row->addWidget(glyphLabel(mismatch ? QStringLiteral("warning_amber") : QStringLiteral("check_circle"), 20, tone), 0,
                   Qt::AlignTop);
    const QString sizes = QStringLiteral("%1 x %2").arg(reference_->width()).arg(reference_->height());
    const QString text = mismatch
        ? tolvane::tr(QStringLiteral("image_tools.batch_watermark.size_mismatch"), QStringLiteral("检测到不同尺寸的图片，批量水印要求所有图片尺寸一致 ({sizes})"),
            {{QStringLiteral("sizes"), sizes}})
        : tolvane::tr(QStringLiteral("image_tools.batch_watermark.size_info"), QStringLiteral("图片尺寸: {size}，共 {count} 张"),
            {{QStringLiteral("size"), sizes}, {QStringLiteral("count"), int(files_.size())}});
    auto* label = themedElidedLabel(text, 3, styleLook(&TextTheme::bodyMedium, tone, 1.0, 500),
                                    QStringLiteral("batch_watermark_size_status"));
    row->addWidget(label, 1);
    if (mismatch) {
        auto* remove = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("image_tools.batch_watermark.remove_unmatched"), QStringLiteral("移除不符合的图片")),
                                 QStringLiteral("batch_watermark_remove_unmatched"));
        connect(remove, &QPushButton::clicked, this, [this] { removeInvalidFiles(); });
        row->addWidget(remove, 0, Qt::AlignRight);
    }
    return band;
}

QWidget* ImageBatchWatermarkPage::buildDropZone()
{
    auto* area = new BatchDropArea(dragging_, [this] { launchGuarded(selectFiles()); });
    auto* column = columnLayout(area, {24, 24, 24, 24}, 12);
    column->addStretch(1);
    const ColorFn primary = [](const ThemeData& theme) { return theme.colorScheme.primary; };
    column->addWidget(glyphLabel(dragging_ ? QStringLiteral("download") : QStringLiteral("add_photo_alternate"), 56, primary),
                      0, Qt::AlignHCenter);
    auto* heading = themedLabel(dragging_ ? tolvane::tr(QStringLiteral("image_tools.batch_watermark.release_to_add"), QStringLiteral("松开以添加文件"))
                                          : tolvane::tr(QStringLiteral("image_tools.batch_watermark.drop_hint"), QStringLiteral("点击选择图片或拖放图片/文件夹到这里")),
                                styleLook(&TextTheme::titleMedium, onSurface(), 1.0, dragging_ ? 700 : 600));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto* hint = themedLabel(tolvane::tr(QStringLiteral("image_tools.batch_watermark.supported_formats"),
                                         QStringLiteral("支持 JPG、PNG、WebP 格式\n批量水印要求所有图片尺寸一致\n支持拖拽文件夹（自动递归扫描）")),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    auto* buttons = rowLayout(12);
    buttons->addStretch(1);
    auto* pick = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("image_tools.common.select_image"), QStringLiteral("选择图片")),
                           QStringLiteral("batch_watermark_select_images"));
    setButtonGlyph(pick, QStringLiteral("add_photo_alternate"));
    connect(pick, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
    auto* folder = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("image_tools.batch_watermark.add_folder"), QStringLiteral("选择文件夹")),
                             QStringLiteral("batch_watermark_select_folder"));
    setButtonGlyph(folder, QStringLiteral("folder_open"));
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(selectFolder()); });
    buttons->addWidget(pick);
    buttons->addWidget(folder);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    return area;
}

QWidget* ImageBatchWatermarkPage::buildFileGrid()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 12);
    auto* tools = new QWidget;
    auto* flow = new FlowLayout(12, 8, tools);
    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("image_tools.batch_watermark.add_image"), QStringLiteral("添加图片")),
                          QStringLiteral("batch_watermark_add_images"));
    setButtonGlyph(add, QStringLiteral("add_photo_alternate"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
    auto* folder = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("image_tools.batch_watermark.add_folder"), QStringLiteral("添加文件夹")),
                             QStringLiteral("batch_watermark_add_folder"));
    setButtonGlyph(folder, QStringLiteral("create_new_folder"));
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(selectFolder()); });
    flow->addWidget(add);
    flow->addWidget(folder);
    flow->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.batch_watermark.total_images"), QStringLiteral("共 {count} 张图片"),
                                  {{QStringLiteral("count"), int(files_.size())}}),
                                styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("batch_watermark_total")));
    column->addWidget(tools);
    auto* divider = new Band([](const QWidget* w) { return dividerColor(themeOf(w)); }, false);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    QList<QWidget*> cards;
    const std::optional<int> width = reference_ ? std::optional<int>(reference_->width()) : std::nullopt;
    const std::optional<int> height = reference_ ? std::optional<int>(reference_->height()) : std::nullopt;
    for (int i = 0; i < files_.size(); ++i) {
        cards.append(new WatermarkFileCard(files_[i], i, width, height, processing_, [this](int index) { removeFile(index); }));
    }
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new TileGrid(cards, kMaxTileWidth, kTileSpacing);
    grid->setObjectName(QStringLiteral("batch_watermark_grid"));
    auto* holder = new QWidget;
    auto* holderColumn = columnLayout(holder, {0, 0, 0, 0});
    holderColumn->addWidget(grid);
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return box;
}

QString ImageBatchWatermarkPage::failedItemsText() const
{
    if (processing_ || failedItems_.isEmpty()) {
        return {};
    }
    QString items = failedItems_.mid(0, kFailedShown).join(QStringLiteral(", "));
    if (failedItems_.size() > kFailedShown) {
        items += QStringLiteral("...");
    }
    return tolvane::tr(QStringLiteral("image_tools.common.failed_items"), QStringLiteral("失败项: {items}"), {{QStringLiteral("items"), items}});
}

QWidget* ImageBatchWatermarkPage::buildBottomBar()
{
    auto* band = new Band([](const QWidget* w) { return cardColor(themeOf(w)); }, true);
    band->setObjectName(QStringLiteral("batch_watermark_bottom_bar"));
    auto* column = columnLayout(band, {16, 12, 16, 12}, 6);
    auto* row = rowLayout(12);
    if (processing_) {
        row->addWidget(spinner(themeOf(this).colorScheme.primary));
        row->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.common.processing_count"), QStringLiteral("处理中: {index}/{total}"),
                                     {{QStringLiteral("index"), processed_}, {QStringLiteral("total"), int(files_.size())}}),
                                   styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("batch_watermark_progress")));
        row->addStretch(1);
        auto* cancel = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("image_tools.common.cancel"), QStringLiteral("取消")),
                                 QStringLiteral("batch_watermark_cancel"));
        setButtonGlyph(cancel, QStringLiteral("close"));
        connect(cancel, &QPushButton::clicked, this, [this] { cancelBatchWatermark(); });
        row->addWidget(cancel);
    } else {
        if (succeeded_ > 0 || failed_ > 0) {
            const bool anyFailed = failed_ > 0;
            row->addWidget(glyphLabel(anyFailed ? QStringLiteral("info_outline") : QStringLiteral("check_circle"), 18,
                                      [anyFailed](const ThemeData& theme) {
                                          return anyFailed ? statusVisualOf(theme).warning : statusVisualOf(theme).success;
                                      }));
            row->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.common.completed_count"), QStringLiteral("成功: {success}, 失败: {failed}"),
                                         {{QStringLiteral("success"), succeeded_}, {QStringLiteral("failed"), failed_}}),
                                       styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("batch_watermark_summary")));
        }
        row->addStretch(1);
        auto* start = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("image_tools.batch_watermark.start_processing"), QStringLiteral("开始处理")),
                                QStringLiteral("batch_watermark_start"));
        setButtonGlyph(start, QStringLiteral("play_arrow"));
        start->setEnabled(canProcess());
        connect(start, &QPushButton::clicked, this, [this] { launchGuarded(startBatchWatermark()); });
        row->addWidget(start);
    }
    column->addLayout(row);
    const QString failedText = failedItemsText();
    if (!failedText.isEmpty()) {
        auto* failed = themedElidedLabel(failedText, 1, styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
            return statusVisualOf(theme).warning;
        }), QStringLiteral("batch_watermark_failed_items"));
        column->addWidget(failed);
    }
    return band;
}

}  // namespace tolvane
