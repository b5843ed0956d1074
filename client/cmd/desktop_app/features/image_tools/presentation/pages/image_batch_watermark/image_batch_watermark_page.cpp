#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_card.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "features/image_tools/presentation/widgets/image_tool_pickers.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/tr.h"
#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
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
            painter.fillRect(QRect(0, 0, width(), 1), kit::dividerColor(themeOf(this)));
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
                        BorderSide{dragging_ ? theme.colorScheme.primary : kit::dividerColor(theme), dragging_ ? 2.0 : 1.0});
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

ImageBatchWatermarkPage::ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<ImageToolPicker> picker,
                                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("image_batch_watermark_page"));
    fillWithThemeSurface(this);
    setAcceptDrops(true);
    settings_.text = tolvane::tr(QStringLiteral("image_tools.watermark.default_text"), QStringLiteral("水印"));

    pageColumn_ = new QVBoxLayout(this);
    pageColumn_->setContentsMargins(0, 0, 0, 0);
    pageColumn_->setSpacing(0);

    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    barRow->setSpacing(12);
    auto* back = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
                               tolvane::tr(QStringLiteral("image_tools.common.back"), QStringLiteral("返回")), QStringLiteral("image_tool_back"));
    connect(back, &QToolButton::clicked, this, [onBack] {
        if (onBack) {
            onBack();
        }
    });
    barRow->addWidget(back);
    barRow->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("image_tools.batch_watermark.title"), QStringLiteral("批量水印")), 1,
                                        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), QStringLiteral("image_tool_title")),
                      1);
    clearAll_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("image_tools.common.clear"), QStringLiteral("清空")), QStringLiteral("batch_watermark_clear_all"));
    setButtonGlyph(clearAll_, QStringLiteral("delete_sweep"));
    clearAll_->setToolTip(clearAll_->text());
    connect(clearAll_, &QPushButton::clicked, this, [this] { clearAll(); });
    barRow->addWidget(clearAll_);
    pageColumn_->addWidget(bar);

    auto* filePanel = new QWidget;
    filePanel->setObjectName(QStringLiteral("batch_watermark_file_panel"));
    fileColumn_ = new QVBoxLayout(filePanel);
    fileColumn_->setContentsMargins(16, 8, 16, 16);
    fileColumn_->setSpacing(12);

    sidePanelHolder_ = new QWidget;
    auto* holderLayout = new QVBoxLayout(sidePanelHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);

    AdaptiveSidePanelLayout::Settings layout;
    layout.primary = filePanel;
    layout.sidePanel = sidePanelHolder_;
    layout.primaryFlex = 2;
    layout.stackedSidePanelMaxHeight = 380;
    pageColumn_->addWidget(new AdaptiveSidePanelLayout(layout), 1);

    rebuildPanel();
    rebuild();
}

WatermarkSettingsCallbacks ImageBatchWatermarkPage::callbacks()
{
    return watermarkSettingsCallbacks(
        this, [this](const auto& edit, bool panel) { changeSettings(edit, panel); },
        [this] { launchGuarded(selectWatermarkImage()); }, [this] { launchGuarded(selectOutputDir()); });
}

void ImageBatchWatermarkPage::changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel)
{
    const QString type = settings_.type;
    change(settings_);
    if (panel && settings_.type != type) {
        rebuildPanel();
    } else if (panel_) {
        panel_->sync(settings_);
    }
    // Settings only decide whether a run may start.
    rebuildBottomBar();
}

void ImageBatchWatermarkPage::rebuildPanel()
{
    if (panel_) {
        kit::retire(panel_);
    }
    panel_ = new WatermarkSettingsPanel(settings_, callbacks());
    sidePanelHolder_->layout()->addWidget(panel_);
}

bool ImageBatchWatermarkPage::canProcess() const
{
    if (files_.isEmpty() || mismatch_) {
        return false;
    }
    return settings_.type == QLatin1String("text") ? !settings_.text.isEmpty() : settings_.watermarkImagePath.has_value();
}

void ImageBatchWatermarkPage::rebuild()
{
    rebuildFiles();
    rebuildBottomBar();
}

void ImageBatchWatermarkPage::rebuildFiles()
{
    clearAll_->setVisible(!files_.isEmpty());
    if (fileContent_) {
        fileColumn_->removeWidget(fileContent_);
        kit::retire(fileContent_);
    }
    fileContent_ = new QWidget;
    auto* column = new QVBoxLayout(fileContent_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (reference_) {
        column->addWidget(buildSizeBand());
    }
    column->addWidget(files_.isEmpty() ? buildDropZone() : buildFileGrid(), 1);
    fileColumn_->addWidget(fileContent_, 1);
}

void ImageBatchWatermarkPage::rebuildBottomBar()
{
    if (bottomBar_) {
        pageColumn_->removeWidget(bottomBar_);
        kit::retire(bottomBar_);
    }
    bottomBar_ = buildBottomBar();
    pageColumn_->addWidget(bottomBar_);
}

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
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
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
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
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
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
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
    auto* divider = new Band([](const QWidget* w) { return kit::dividerColor(themeOf(w)); }, false);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    QList<QWidget*> cards;
    const std::optional<int> width = reference_ ? std::optional<int>(reference_->width()) : std::nullopt;
    const std::optional<int> height = reference_ ? std::optional<int>(reference_->height()) : std::nullopt;
    for (int i = 0; i < files_.size(); ++i) {
        cards.append(new WatermarkFileCard(files_[i], i, width, height, processing_, [this](int index) { removeFile(index); }));
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new TileGrid(cards, kMaxTileWidth, kTileSpacing);
    grid->setObjectName(QStringLiteral("batch_watermark_grid"));
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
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
    auto* band = new Band([](const QWidget* w) { return kit::cardColor(themeOf(w)); }, true);
    band->setObjectName(QStringLiteral("batch_watermark_bottom_bar"));
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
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

QCoro::Task<void> ImageBatchWatermarkPage::selectFiles()
{
    QPointer<ImageBatchWatermarkPage> self(this);
    QCoro::Task<QStringList> picking = picker_->pickFiles(WatermarkActions::extensions(), true, this);
    const QStringList paths = co_await std::move(picking);
    if (self && !paths.isEmpty()) {
        QCoro::Task<void> adding = self->addFiles(paths);
        co_await std::move(adding);
    }
}

QCoro::Task<void> ImageBatchWatermarkPage::selectFolder()
{
    QPointer<ImageBatchWatermarkPage> self(this);
    QCoro::Task<std::optional<QString>> picking = picker_->pickFolder(this);
    const std::optional<QString> folder = co_await std::move(picking);
    if (!self || !folder) {
        co_return;
    }
    QCoro::Task<QStringList> scanning = WatermarkActions::scanDirectoryForImages(*folder);
    const QStringList paths = co_await std::move(scanning);
    if (!self) {
        co_return;
    }
    if (paths.isEmpty()) {
        self->feedback_.warning(tolvane::tr(QStringLiteral("image_tools.common.folder_no_images"), QStringLiteral("没有找到支持的图片文件")));
        co_return;
    }
    QCoro::Task<void> adding = self->addFiles(paths);
    co_await std::move(adding);
}

QCoro::Task<void> ImageBatchWatermarkPage::handleDroppedFiles(QStringList paths)
{
    QPointer<ImageBatchWatermarkPage> self(this);
    dragging_ = false;
    rebuild();
    QCoro::Task<QStringList> resolving = WatermarkActions::resolveDroppedPaths(paths);
    const QStringList found = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    if (found.isEmpty()) {
        self->feedback_.warning(tolvane::tr(QStringLiteral("image_tools.common.folder_no_images"), QStringLiteral("没有找到支持的图片文件")));
        co_return;
    }
    QCoro::Task<void> adding = self->addFiles(found);
    co_await std::move(adding);
}

QCoro::Task<void> ImageBatchWatermarkPage::addFiles(QStringList paths)
{
    QPointer<ImageBatchWatermarkPage> self(this);
    for (const QString& path : paths) {
        if (!self) {
            co_return;
        }
        const bool known = std::any_of(self->files_.begin(), self->files_.end(),
                                       [&path](const BatchWatermarkFile& file) { return file.path == path; });
        if (known) {
            continue;
        }
        QCoro::Task<std::optional<BatchWatermarkFile>> loading = WatermarkActions::loadImageFile(path);
        const std::optional<BatchWatermarkFile> file = co_await std::move(loading);
        if (!self || !file) {
            continue;
        }
        // Another add may have taken it while this one was read.
        if (std::any_of(self->files_.begin(), self->files_.end(),
                        [&path](const BatchWatermarkFile& known) { return known.path == path; })) {
            continue;
        }
        if (!self->reference_) {
            self->reference_ = QSize(file->width, file->height);
        }
        if (file->width != self->reference_->width() || file->height != self->reference_->height()) {
            self->mismatch_ = true;
        }
        self->files_.append(*file);
        self->rebuild();
    }
}

void ImageBatchWatermarkPage::removeFile(int index)
{
    if (index < 0 || index >= files_.size()) {
        return;
    }
    files_.removeAt(index);
    updateSizeInfo();
    rebuild();
}

void ImageBatchWatermarkPage::updateSizeInfo()
{
    if (files_.isEmpty()) {
        reference_.reset();
        mismatch_ = false;
        return;
    }
    reference_ = QSize(files_.first().width, files_.first().height);
    mismatch_ = std::any_of(files_.begin(), files_.end(), [this](const BatchWatermarkFile& file) {
        return file.width != reference_->width() || file.height != reference_->height();
    });
}

void ImageBatchWatermarkPage::removeInvalidFiles()
{
    if (!reference_) {
        return;
    }
    const QSize reference = *reference_;
    files_.removeIf([reference](const BatchWatermarkFile& file) {
        return file.width != reference.width() || file.height != reference.height();
    });
    mismatch_ = false;
    rebuild();
}

void ImageBatchWatermarkPage::clearAll()
{
    files_.clear();
    reference_.reset();
    mismatch_ = false;
    processed_ = succeeded_ = failed_ = 0;
    failedItems_.clear();
    cancelRequested_ = false;
    rebuild();
}

QCoro::Task<void> ImageBatchWatermarkPage::selectWatermarkImage()
{
    QPointer<ImageBatchWatermarkPage> self(this);
    QCoro::Task<QStringList> picking = picker_->pickFiles({"png", "jpg", "jpeg", "webp"}, false, this);
    const QStringList paths = co_await std::move(picking);
    if (self && !paths.isEmpty()) {
        self->changeSettings([&](WatermarkSettings& s) { s.watermarkImagePath = paths.first(); });
    }
}

QCoro::Task<void> ImageBatchWatermarkPage::selectOutputDir()
{
    QPointer<ImageBatchWatermarkPage> self(this);
    QCoro::Task<std::optional<QString>> picking = picker_->pickFolder(this);
    const std::optional<QString> folder = co_await std::move(picking);
    if (self && folder) {
        self->changeSettings([&](WatermarkSettings& s) { s.outputDir = *folder; });
    }
}

void ImageBatchWatermarkPage::cancelBatchWatermark()
{
    if (!processing_) {
        return;
    }
    cancelRequested_ = true;
    rebuildBottomBar();
}

QCoro::Task<void> ImageBatchWatermarkPage::startBatchWatermark()
{
    QPointer<ImageBatchWatermarkPage> self(this);
    if (processing_) {
        co_return;  // one run at a time
    }
    // A suffix that would lead the output out of its folder is refused here, with its reason.
    if (const std::optional<QString> problem = outputSuffixProblem(settings_.suffix)) {
        feedback_.error(*problem);
        co_return;
    }
    if (settings_.outputMode == QLatin1String("custom") && settings_.outputDir.isEmpty()) {
        QCoro::Task<void> choosing = selectOutputDir();
        co_await std::move(choosing);
        if (!self || self->settings_.outputDir.isEmpty()) {
            co_return;
        }
    }
    processing_ = true;
    cancelRequested_ = false;
    processed_ = succeeded_ = failed_ = 0;
    failedItems_.clear();
    for (BatchWatermarkFile& file : files_) {
        file.status = QStringLiteral("pending");
        file.error.reset();
    }
    const WatermarkPosition position = WatermarkLayout::parseKey(settings_.positionKey);
    rebuild();

    for (int index = 0; self && index < self->files_.size(); ++index) {
        if (self->cancelRequested_) {
            break;
        }
        self->files_[index].status = QStringLiteral("processing");
        self->rebuild();
        // A turn of the event loop before each file, even when the previous one finished at once:
        // the page repaints and a cancel pressed meanwhile is seen before the next file.
        co_await nextEventLoopTurn();
        if (!self) {
            co_return;
        }
        const WatermarkSettings settings = self->settings_;
        const BatchWatermarkFile file = self->files_[index];
        const std::optional<QString> outputPath = customOutputPath(settings, file.path);
        QCoro::Task<ImageWatermarkResult> applying = settings.type == QLatin1String("text")
            ? WatermarkActions::applyTextWatermark(file, settings, position, outputPath)
            : WatermarkActions::applyImageWatermark(file, settings, position, outputPath);
        const ImageWatermarkResult result = co_await std::move(applying);
        if (!self) {
            co_return;  // the page closed: no summary
        }
        ++self->processed_;
        // The list may have changed during the file: update the entry by its path.
        const auto entry = std::find_if(self->files_.begin(), self->files_.end(),
                                        [&file](const BatchWatermarkFile& f) { return f.path == file.path; });
        if (result.success) {
            ++self->succeeded_;
            if (entry != self->files_.end()) {
                entry->status = QStringLiteral("success");
            }
        } else {
            ++self->failed_;
            const QString message = result.error.value_or(QString());
            if (entry != self->files_.end()) {
                entry->status = QStringLiteral("failed");
                entry->error = result.error;
            }
            self->failedItems_.append(file.name + QStringLiteral(": ")
                                      + (message.isEmpty() ? tolvane::tr(QStringLiteral("image_tools.batch_watermark.process_failed"), QStringLiteral("处理失败")) : message));
        }
        self->rebuild();
    }
    if (!self) {
        co_return;
    }
    processing_ = false;
    rebuild();
    if (cancelRequested_) {
        feedback_.warning(tolvane::tr(QStringLiteral("image_tools.batch_watermark.cancelled"), QStringLiteral("已取消批量水印，已处理 {count} 个文件"),
                            {{QStringLiteral("count"), processed_}}));
    } else if (succeeded_ > 0) {
        feedback_.success(tolvane::tr(QStringLiteral("image_tools.common.completed_count"), QStringLiteral("成功: {success}, 失败: {failed}"),
                            {{QStringLiteral("success"), succeeded_}, {QStringLiteral("failed"), failed_}}),
                          {.title = tolvane::tr(QStringLiteral("image_tools.batch_watermark.title"), QStringLiteral("批量水印完成"))});
    } else if (failed_ > 0) {
        feedback_.error(tolvane::tr(QStringLiteral("image_tools.batch_watermark.failed_count"), QStringLiteral("批量水印失败: {count} 个文件未处理"),
                          {{QStringLiteral("count"), failed_}}));
    }
}

void ImageBatchWatermarkPage::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        if (!dragging_) {
            dragging_ = true;
            rebuild();
        }
    }
}

void ImageBatchWatermarkPage::dragLeaveEvent(QDragLeaveEvent*)
{
    if (dragging_) {
        dragging_ = false;
        rebuild();
    }
}

void ImageBatchWatermarkPage::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    if (paths.isEmpty()) {
        dragging_ = false;
        rebuild();
        return;
    }
    launchGuarded(handleDroppedFiles(paths));
}

}  // namespace tolvane
