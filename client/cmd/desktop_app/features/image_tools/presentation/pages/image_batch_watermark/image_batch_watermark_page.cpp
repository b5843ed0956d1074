#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ImageBatchWatermarkPage::ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker)), run_(new ToolRun<Tally>(runSpec(), this))
{
    setObjectName(QStringLiteral("image_batch_watermark_page"));
    settings_.text = tolvane::tr(QStringLiteral("image_tools.watermark.default_text"), QStringLiteral("水印"));
    // The cards offer their remove buttons only outside a run.
    onRunPhase(*run_, this, [this](ToolRunPhase) { rebuildFiles(); });

    frame_ = ToolPageFrame::fill(this, {.title = tolvane::tr(QStringLiteral("image_tools.batch_watermark.title"), QStringLiteral("批量水印")),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("layers"),
                                        .onBack = std::move(onBack)});
    clearAll_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("image_tools.common.clear"), QStringLiteral("清空")), QStringLiteral("batch_watermark_clear_all"));
    setButtonGlyph(clearAll_, QStringLiteral("delete_sweep"));
    clearAll_->setToolTip(clearAll_->text());
    connect(clearAll_, &QPushButton::clicked, this, [this] { clearAll(); });
    frame_->setActions(clearAll_);

    // Files dropped anywhere on the list join it, as they do on the empty zone.
    auto* filePanel = new FileDropTarget({}, [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); });
    filePanel->setObjectName(QStringLiteral("batch_watermark_file_panel"));
    fileColumn_ = columnLayout(filePanel, {16, 8, 16, 16}, 12);
    sidePanelHolder_ = new QWidget;
    columnLayout(sidePanelHolder_, {0, 0, 0, 0});
    frame_->setBody(ToolPageFrame::sidePanelBody(filePanel, sidePanelHolder_));
    frame_->setBottomBar(buildBottomBar());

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
    run_->setReady(canProcess());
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
    run_->setReady(canProcess());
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
    run_->reset();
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

const ImageBatchWatermarkPage::Tally& ImageBatchWatermarkPage::tally() const
{
    static const Tally none;
    return run_->result() ? *run_->result() : none;
}

ToolRunSpec<ImageBatchWatermarkPage::Tally> ImageBatchWatermarkPage::runSpec()
{
    return {.texts = {.start = tolvane::tr(QStringLiteral("image_tools.batch_watermark.start_processing"), QStringLiteral("开始处理")),
                      .busy = tolvane::tr(QStringLiteral("image_tools.layout.processing"), QStringLiteral("处理中...")),
                      .glyph = QStringLiteral("play_arrow"),
                      .cancel = tolvane::tr(QStringLiteral("image_tools.common.cancel"), QStringLiteral("取消"))},
            .cancel = ToolRunCancel::cooperative,
            .prepare = [this] { return prepareRun(); },
            .shown = [this](const ToolRunState<Tally>& state) { return shownEnd(state); },
            .onEnd = [this](const ToolRunState<Tally>& state) { endRun(state); }};
}

std::optional<ToolRunJob<ImageBatchWatermarkPage::Tally>> ImageBatchWatermarkPage::prepareRun()
{
    if (!canProcess() || refusesOutputSuffix(feedback_, settings_.suffix)) {
        return std::nullopt;
    }
    for (BatchWatermarkFile& file : files_) {
        file.status = QStringLiteral("pending");
        file.error.reset();
    }
    ToolRunJob<Tally> job{.work = [page = QPointer<ImageBatchWatermarkPage>(this), settings = settings_](ToolRunContext run) {
        return watermarkEach(page, settings, std::move(run));
    }};
    const bool custom = settings_.outputMode == QLatin1String("custom");
    askFolderWhenMissing(job, picker_, this, custom && settings_.outputDir.isEmpty(), watermarkOutputDirSetter(settingsChange()));
    return job;
}

QCoro::Task<ImageBatchWatermarkPage::Tally> ImageBatchWatermarkPage::watermarkEach(QPointer<ImageBatchWatermarkPage> page,
                                                                                   WatermarkSettings settings, ToolRunContext run)
{
    if (!run.chosen().isEmpty()) {
        settings.outputDir = run.chosen();
    }
    const WatermarkPosition position = WatermarkLayout::parseKey(settings.positionKey);
    Tally tally;
    const auto tellProgress = [&tally, &page, &run] {
        run.setProgress(std::nullopt, tolvane::tr(QStringLiteral("image_tools.common.processing_count"), QStringLiteral("处理中: {index}/{total}"),
                                                  {{QStringLiteral("index"), tally.processed}, {QStringLiteral("total"), int(page->files_.size())}}));
    };
    // By index: files added during the run join it; removed ones are passed over.
    for (int index = 0; page && index < page->files_.size() && !run.isCancelRequested(); ++index) {
        page->files_[index].status = QStringLiteral("processing");
        page->rebuildFiles();
        tellProgress();
        // A turn of the event loop before each file, even when the previous one finished at once:
        // the page repaints and a cancel pressed meanwhile is seen before the next file.
        co_await nextEventLoopTurn();
        if (!page || index >= page->files_.size()) {
            break;  // gone, or the list was cleared meanwhile
        }
        const BatchWatermarkFile file = page->files_[index];
        const std::optional<QString> outputPath = customOutputPath(settings, file.path);
        QCoro::Task<ImageWatermarkResult> applying = settings.type == QLatin1String("text")
            ? WatermarkActions::applyTextWatermark(file, settings, position, outputPath)
            : WatermarkActions::applyImageWatermark(file, settings, position, outputPath);
        const ImageWatermarkResult result = co_await std::move(applying);
        ++tally.processed;
        if (result.success) {
            ++tally.succeeded;
        } else {
            ++tally.failed;
            const QString message = result.error.value_or(QString());
            tally.failedItems.append(file.name + QStringLiteral(": ")
                                     + (message.isEmpty() ? tolvane::tr(QStringLiteral("image_tools.batch_watermark.process_failed"), QStringLiteral("处理失败")) : message));
        }
        if (!page) {
            break;
        }
        // The list may have changed during the file: update the entry by its path.
        const auto entry = std::find_if(page->files_.begin(), page->files_.end(),
                                        [&file](const BatchWatermarkFile& f) { return f.path == file.path; });
        if (entry != page->files_.end()) {
            entry->status = result.success ? QStringLiteral("success") : QStringLiteral("failed");
            entry->error = result.success ? std::nullopt : result.error;
        }
        page->rebuildFiles();
        tellProgress();
    }
    co_return tally;
}

std::optional<ToolResultContent> ImageBatchWatermarkPage::shownEnd(const ToolRunState<Tally>& state) const
{
    if (!state.result || (state.result->succeeded == 0 && state.result->failed == 0)) {
        return std::nullopt;
    }
    return ToolResultContent{.success = state.result->failed == 0,
                             .message = tolvane::tr(QStringLiteral("image_tools.common.completed_count"), QStringLiteral("成功: {success}, 失败: {failed}"),
                                                    {{QStringLiteral("success"), state.result->succeeded}, {QStringLiteral("failed"), state.result->failed}}),
                             .detail = failedItemsText()};
}

void ImageBatchWatermarkPage::endRun(const ToolRunState<Tally>& state)
{
    const ToolRunPhase phase = state.status.phase;
    if (phase == ToolRunPhase::failed) {
        feedback_.error(state.status.failure);
    } else if (phase == ToolRunPhase::cancelled && state.result) {
        feedback_.warning(tolvane::tr(QStringLiteral("image_tools.batch_watermark.cancelled"), QStringLiteral("已取消批量水印，已处理 {count} 个文件"),
                                      {{QStringLiteral("count"), state.result->processed}}));
    } else if (phase == ToolRunPhase::done && state.result && state.result->succeeded == 0 && state.result->failed > 0) {
        // Every file failed: an error, with the summary and the failed files still shown.
        feedback_.error(tolvane::tr(QStringLiteral("image_tools.batch_watermark.failed_count"), QStringLiteral("批量水印失败: {count} 个文件未处理"),
                                    {{QStringLiteral("count"), state.result->failed}}));
    } else if (phase == ToolRunPhase::done && state.result && state.result->succeeded > 0) {
        feedback_.success(tolvane::tr(QStringLiteral("image_tools.common.completed_count"), QStringLiteral("成功: {success}, 失败: {failed}"),
                                      {{QStringLiteral("success"), state.result->succeeded}, {QStringLiteral("failed"), state.result->failed}}),
                          {.title = tolvane::tr(QStringLiteral("image_tools.batch_watermark.title"), QStringLiteral("批量水印完成"))});
    }
}

}  // namespace tolvane
