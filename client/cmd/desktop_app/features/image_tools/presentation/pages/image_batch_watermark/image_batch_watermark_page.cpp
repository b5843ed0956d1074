#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/tool_page/tool_page_back_button.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_card.h"
#include "features/image_tools/presentation/pages/local_tools/common/suffixed_run_start.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "core/platform/file_picker/file_picker.h"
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
#include "core/widgets/dropped_local_files.h"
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
#include <QVBoxLayout>

namespace tolvane {

ImageBatchWatermarkPage::ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("image_batch_watermark_page"));
    fillWithThemeSurface(this);
    setAcceptDrops(true);
    settings_.text = tolvane::tr(QStringLiteral("image_tools.watermark.default_text"), QStringLiteral("水印"));

    pageColumn_ = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* bar = new QWidget;
    auto* barRow = rowLayout(bar, {8, 8, 16, 8}, 12);
    auto* back = toolPageBackButton(QStringLiteral("返回"), onBack, this);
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
    fileColumn_ = columnLayout(filePanel, {16, 8, 16, 16}, 12);

    sidePanelHolder_ = new QWidget;
    columnLayout(sidePanelHolder_, {0, 0, 0, 0});

    AdaptiveSidePanelLayout::Settings layout;
    layout.primary = filePanel;
    layout.sidePanel = sidePanelHolder_;
    layout.primaryFlex = 2;
    layout.stackedSidePanelMaxHeight = 380;
    pageColumn_->addWidget(new AdaptiveSidePanelLayout(layout), 1);

    rebuildPanel();
    rebuild();
}

WatermarkSettingsChange ImageBatchWatermarkPage::settingsChange()
{
    return [this](const std::function<void(WatermarkSettings&)>& edit, bool panel) { changeSettings(edit, panel); };
}

WatermarkSettingsCallbacks ImageBatchWatermarkPage::callbacks()
{
    return watermarkSettingsCallbacks(this, settingsChange(), [this] { launchGuarded(selectWatermarkImage()); },
                                      [this] { launchGuarded(selectOutputDir()); });
}

void ImageBatchWatermarkPage::changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel)
{
    applyWatermarkSettingsChange(settings_, change, panel, panel_, [this] { rebuildPanel(); });
    // Settings only decide whether a run may start.
    rebuildBottomBar();
}

void ImageBatchWatermarkPage::rebuildPanel()
{
    if (panel_) {
        retireWidget(panel_);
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
    retireFromLayout(fileColumn_, fileContent_);
    fileContent_ = new QWidget;
    auto* column = columnLayout(fileContent_, {0, 0, 0, 0}, 12);
    if (reference_) {
        column->addWidget(buildSizeBand());
    }
    column->addWidget(files_.isEmpty() ? buildDropZone() : buildFileGrid(), 1);
    fileColumn_->addWidget(fileContent_, 1);
}

void ImageBatchWatermarkPage::rebuildBottomBar()
{
    retireFromLayout(pageColumn_, bottomBar_);
    bottomBar_ = buildBottomBar();
    pageColumn_->addWidget(bottomBar_);
}

QCoro::Task<void> ImageBatchWatermarkPage::selectFiles()
{
    return pickFilesInto(picker_, this, WatermarkActions::extensions(),
                         [this](QStringList paths) { return addFiles(std::move(paths)); });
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
    return pickWatermarkImageInto(picker_, this, settingsChange());
}

QCoro::Task<void> ImageBatchWatermarkPage::selectOutputDir()
{
    return pickFolderInto(picker_, this, watermarkOutputDirSetter(settingsChange()));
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
    QCoro::Task<bool> starting = maySuffixedRunStart(
        feedback_, picker_, this, settings_.suffix, settings_.outputMode, settings_.outputDir, watermarkOutputDirSetter(settingsChange()));
    if (!co_await std::move(starting)) {
        co_return;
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
    const QStringList paths = droppedLocalFilePaths(event->mimeData());
    event->acceptProposedAction();
    if (paths.isEmpty()) {
        dragging_ = false;
        rebuild();
        return;
    }
    launchGuarded(handleDroppedFiles(paths));
}

}  // namespace tolvane
