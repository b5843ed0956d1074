/*
 * Keeps a list of images and puts the same watermark on them in one batch. Picked, scanned and
 * dropped paths meet in addFiles(), which reads them on workers and passes the usable ones to
 * listChecked(). files_ holds the entries and tiles_ shows them row for row, so the two must
 * change together. The first file's size is the reference; a file of another size sets mismatch_,
 * which closes the start until it is gone. Whatever changes the list or the settings must end with
 * run_->setReady(canProcess()). During a run, markStarted() and markEnded() write each file's
 * state back into both lists.
 */
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"

#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/async/checks_on_workers.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QPushButton>

#include <algorithm>
#include <utility>

namespace tolvane {

// runSpec() is called in the initialiser list and uses feedback_, so feedback_ must be declared
// before run_. The other callbacks in the spec capture the page and read its members when they are
// called.
ImageBatchWatermarkPage::ImageBatchWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      run_(new ToolRun<ToolBatchTally>(runSpec(), this))
{
    setObjectName(QStringLiteral("image_batch_watermark_page"));
    settings_.text = t("image_tools.watermark.default_text", "水印");
    // The tiles show the phase in place: they offer their remove marks only outside a run.
    redrawOnRunPhase(*run_, this, [this] {
        // The run's phase is not stored in the file entries; tileOf() adds it from isProcessing().
        // That is why the tiles are refreshed as well as synced, though no entry may have changed.
        showFiles();
        tiles_->refreshAll();
    });

    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.batch_watermark.title", "批量水印"),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("layers"),
                                        .onBack = std::move(onBack)});
    frame_->followRun(*run_);
    clearAll_ = appButton(ButtonVariant::text, t("image_tools.common.clear", "清空"), QStringLiteral("batch_watermark_clear_all"));
    setButtonGlyph(clearAll_, QStringLiteral("delete_sweep"));
    clearAll_->setToolTip(clearAll_->text());
    connect(clearAll_, &QPushButton::clicked, this, [this] { clearAll(); });
    frame_->setActions(clearAll_);

    // Files dropped anywhere on the list join it, as they do on the empty zone.
    auto* filePanel = new FileDropTarget({}, [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); });
    filePanel->setObjectName(QStringLiteral("batch_watermark_file_panel"));
    fileColumn_ = columnLayout(filePanel, {16, 8, 16, 16}, 12);
    // The frame gets this holder once and for all; showPanel() places the settings panels inside
    // it, so a change of panel leaves the frame's body alone.
    sidePanelHolder_ = new QWidget;
    columnLayout(sidePanelHolder_, {0, 0, 0, 0});
    frame_->setBody(ToolPageFrame::sidePanelBody(filePanel, sidePanelHolder_));
    frame_->setBottomBar(buildBottomBar());

    // The order matters: showPanel() needs the layout of sidePanelHolder_, buildFileParts() fills
    // fileColumn_, and showFiles() shows or hides the parts made just before it.
    showPanel();
    buildFileParts();
    showFiles();
    run_->setReady(canProcess());
}

// Wraps changeSettings() as a function for the shared watermark helpers, so that their edits also
// pass through the page and update the start condition. It holds a bare pointer to the page and
// must not be called after the page is gone.
WatermarkSettingsChange ImageBatchWatermarkPage::settingsChange()
{
    return [this](const std::function<void(WatermarkSettings&)>& edit, bool panel) { changeSettings(edit, panel); };
}

WatermarkSettingsCallbacks ImageBatchWatermarkPage::callbacks()
{
    return watermarkSettingsCallbacks(
        this, settingsChange(), [this] { launchGuarded(pickWatermarkImageInto(picker_, this, settingsChange())); },
        [this] { launchGuarded(pickFolderInto(picker_, this, watermarkOutputDirSetter(settingsChange()))); });
}

// showPanel() goes along as a callback, so the shared helper decides whether this change calls for
// showing the panel again.
void ImageBatchWatermarkPage::changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel)
{
    applyWatermarkSettingsChange(settings_, change, panel, typePanels_.shown, [this] { showPanel(); });
    // Settings only decide whether a run may start.
    run_->setReady(canProcess());
}

// The function given here makes a panel from the settings as they are when it is called. Adding it
// to the holder's layout also makes the holder its parent, which then owns it.
void ImageBatchWatermarkPage::showPanel()
{
    typePanels_.show(settings_, [this] {
        auto* panel = new WatermarkSettingsPanel(settings_, callbacks());
        sidePanelHolder_->layout()->addWidget(panel);
        return panel;
    });
}

// An empty list or a size mismatch closes the start whatever the settings say. A text watermark
// then needs a non-empty text, and any other type needs an image path. Two 800x600 files with the
// text "水印" pass; adding a 1024x768 file makes this false. A missing output folder does not count
// here, since prepareRun() arranges to ask for it.
bool ImageBatchWatermarkPage::canProcess() const
{
    if (files_.isEmpty() || mismatch_) {
        return false;
    }
    return settings_.type == QLatin1String("text") ? !settings_.text.isEmpty() : settings_.watermarkImagePath.has_value();
}

// The drop zone and the grid are both built here with the same stretch, and showListParts() leaves
// one of them visible, which then takes the free height.
void ImageBatchWatermarkPage::buildFileParts()
{
    auto* fileContent = new QWidget;
    auto* column = columnLayout(fileContent, {0, 0, 0, 0}, 12);
    sizeBand_ = buildSizeBand();
    column->addWidget(sizeBand_);
    dropZone_ = buildDropZone();
    column->addWidget(dropZone_, 1);
    fileGrid_ = buildFileGrid();
    column->addWidget(fileGrid_, 1);
    fileColumn_->addWidget(fileContent, 1);
    // Reached by Tab where it stands, before the settings beside it.
    placeTabStopsWhereHeld(fileContent);
}

// Joins an entry with the two things a tile shows that the entry does not hold: the reference size
// and whether a run is going. When either changes, the tiles need a refreshAll().
WatermarkFileTile ImageBatchWatermarkPage::tileOf(const BatchWatermarkFile& file) const
{
    return {.file = file, .reference = reference_, .processing = isProcessing()};
}

// Brings all the rows in line with files_. listChecked() does without it, as it appends just the
// new rows.
void ImageBatchWatermarkPage::showFiles()
{
    showListParts();
    tiles_->sync(files_);
}

// Updates what surrounds the tiles, but not the tiles themselves, so it suits callers that have
// already changed the rows.
void ImageBatchWatermarkPage::showListParts()
{
    clearAll_->setVisible(!files_.isEmpty());
    showSizeBand();
    // The one shown is shown first, so that a focus in the other one is handed on within the page.
    (files_.isEmpty() ? dropZone_ : fileGrid_)->show();
    (files_.isEmpty() ? fileGrid_ : dropZone_)->hide();
    total_->setText(t("image_tools.batch_watermark.total_images", "共 {count} 张图片", {{QStringLiteral("count"), int(files_.size())}}));
}

QCoro::Task<void> ImageBatchWatermarkPage::selectFiles()
{
    return pickFilesInto(picker_, this, WatermarkActions::extensions(),
                         [this](QStringList paths) { return addFiles(std::move(paths)); });
}

QCoro::Task<void> ImageBatchWatermarkPage::selectFolder()
{
    return ImageInputCollection::addFromPickedFolder(
        picker_, this, feedback_, [](const QString& folder) { return WatermarkActions::scanDirectoryForImagesNow(folder); },
        [this](QStringList paths) { return addFiles(std::move(paths)); });
}

// paths is captured by copy because this function is no coroutine itself: its parameter ends when
// it returns the task, while the lookup may still be going on.
QCoro::Task<void> ImageBatchWatermarkPage::handleDroppedFiles(QStringList paths)
{
    return ImageInputCollection::addFound(
        this, [paths] { return WatermarkActions::resolveDroppedPathsNow(paths); },
        [this] {
            feedback_.warning(t("image_tools.common.folder_no_images", "没有找到支持的图片文件"));
        },
        [this](QStringList found) { return addFiles(std::move(found)); });
}

// Drops paths that are already listed or repeated before any file is read. With b listed, the
// paths a, b, a leave just a to check. tiles_ serves as the lookup by path, which is one reason
// its rows must match files_.
QCoro::Task<void> ImageBatchWatermarkPage::addFiles(QStringList paths)
{
    QSet<QString> asked;
    QStringList fresh;
    for (const QString& path : paths) {
        if (tiles_->rowOf(path) < 0 && !asked.contains(path)) {
            asked.insert(path);
            fresh.append(path);
        }
    }
    QCoro::Task<void> checking = checkEachOnWorkers<QString, std::optional<BatchWatermarkFile>>(
        this, fresh, fileChecksAtOnce(), [](const QString& path) { return WatermarkActions::loadImageFileNow(path); },
        [this](const QList<std::optional<BatchWatermarkFile>>& ready) {
            // A check that gave no entry means the file could not be used as an image here; it is
            // left out and the others go on.
            QList<BatchWatermarkFile> checked;
            for (const std::optional<BatchWatermarkFile>& file : ready) {
                if (file) {
                    checked.append(*file);
                }
            }
            listChecked(checked);
        });
    co_await std::move(checking);
}

// Adds entries to the end of the list and keeps the size state in step. With an empty list, a
// first file of 800x600 becomes the reference; a second of 1024x768 sets mismatch_ but is listed
// all the same, so that it can be seen and removed.
void ImageBatchWatermarkPage::listChecked(const QList<BatchWatermarkFile>& checked)
{
    QList<BatchWatermarkFile> added;
    QSet<QString> taken;
    for (const BatchWatermarkFile& file : checked) {
        // Another add may have taken it while this one read it.
        if (tiles_->rowOf(file.path) >= 0 || taken.contains(file.path)) {
            continue;
        }
        taken.insert(file.path);
        // Taken just when there is none yet, so the reference stays the size of the first file in
        // the list, the same rule that updateSizeInfo() follows.
        if (!reference_) {
            reference_ = QSize(file.width, file.height);
        }
        // The flag is raised here and not lowered, since adding a file cannot undo an earlier
        // mismatch.
        if (file.width != reference_->width() || file.height != reference_->height()) {
            mismatch_ = true;
        }
        added.append(file);
    }
    if (added.isEmpty()) {
        return;
    }
    // Both lists get the same entries in the same order, because markStarted() uses one index for
    // files_ and tiles_.
    files_.append(added);
    tiles_->append(added);
    showListParts();
    run_->setReady(canProcess());
}

// An index outside the list is ignored. The size state is worked out before anything is shown,
// since the tiles and the start condition read it.
void ImageBatchWatermarkPage::removeFile(int index)
{
    if (index < 0 || index >= files_.size()) {
        return;
    }
    files_.removeAt(index);
    updateSizeInfo();
    showFiles();
    // The reference may have moved with the first file: every tile tells its size against it.
    tiles_->refreshAll();
    run_->setReady(canProcess());
}

// Works the size state out from the whole list, because a removal can both move the reference and
// end a mismatch. With sizes 800x600, 640x480, 640x480, removing the first makes 640x480 the
// reference and clears mismatch_.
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

// Removes the files whose size differs from the reference. The first file gave that size and so
// stays, which means the list does not become empty here and reference_ needs no change.
void ImageBatchWatermarkPage::removeInvalidFiles()
{
    if (!reference_) {
        return;
    }
    const QSize reference = *reference_;
    files_.removeIf([reference](const BatchWatermarkFile& file) {
        return file.width != reference.width() || file.height != reference.height();
    });
    // No recount is needed: what is left has the reference size by the filter above.
    mismatch_ = false;
    showFiles();
    tiles_->refreshAll();
    run_->setReady(canProcess());
}

void ImageBatchWatermarkPage::clearAll()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    files_ = {};
    // Without this the next file added would be measured against an image that is no longer
    // listed.
    reference_.reset();
    mismatch_ = false;
    run_->reset();
    showFiles();
    run_->setReady(canProcess());
}

// Gives callers a tally to read even before there is a result: they get a shared empty one. The
// reference may point into the run's own result, so it should be read at once and not kept.
const ToolBatchTally& ImageBatchWatermarkPage::tally() const
{
    static const ToolBatchTally none;
    return run_->result() ? *run_->result() : none;
}

ToolRunSpec<ToolBatchTally> ImageBatchWatermarkPage::runSpec()
{
    // One text serves both a full and a partial success, for example "成功: 3, 失败: 1"; a run in
    // which nothing succeeded gets its own message below.
    const auto completed = batchCountsText("image_tools.common.completed_count", "成功: {success}, 失败: {failed}");
    return batchRunSpec(
        feedback_,
        {.allDone = completed,
         .someFailed = completed,
         // Every file failed: an error, with the summary and the failed files still shown.
         .allFailed = [](const ToolBatchTally& tally) {
             return t("image_tools.batch_watermark.failed_count", "批量水印失败: {count} 个文件未处理", {{QStringLiteral("count"), tally.failedCount}});
         },
         .cancelled = [](const ToolBatchTally& tally) {
             return t("image_tools.batch_watermark.cancelled", "已取消批量水印，已处理 {count} 个文件",
                      {{QStringLiteral("count"), tally.processedCount}});
         },
         .doneTitle = [] { return t("image_tools.batch_watermark.title", "批量水印完成"); }},
        {.texts = {.start = t("image_tools.batch_watermark.start_processing", "开始处理"),
                   .busy = t("image_tools.layout.processing", "处理中..."),
                   .glyph = QStringLiteral("play_arrow"),
                   .cancel = t("image_tools.common.cancel", "取消")},
         .cancel = ToolRunCancel::cooperative,
         .prepare = [this] { return prepareRun(); },
         .shown = [this](const ToolRunState<ToolBatchTally>& state) { return shownEnd(state); }});
}

// Refuses the start by returning nothing. canProcess() is asked first, so the suffix is checked
// only when the list and the settings would allow a run.
std::optional<ToolRunJob<ToolBatchTally>> ImageBatchWatermarkPage::prepareRun()
{
    if (!canProcess() || refusesOutputSuffix(feedback_, settings_.suffix)) {
        return std::nullopt;
    }
    // A run takes the whole list again, including files that succeeded last time, so the states
    // and errors of the earlier run are wiped first.
    for (BatchWatermarkFile& file : files_) {
        file.status = QStringLiteral("pending");
        file.error.reset();
    }
    // By index, as each file's turn comes: files added during the run join it.
    ToolRunJob<ToolBatchTally> job = toolBatchJob<BatchWatermarkFile, ImageWatermarkResult>(
        {.count = [this] { return int(files_.size()); },
         .fileAt = [this](int index) { return toolBatchItemAt(files_, index); },
         .work = [settings = settings_](BatchWatermarkFile file, ToolRunContext run) {
             // settings is a copy made when the job was prepared, so edits in the panel during the
             // run do not reach it. The function does not capture the page, unlike the count and
             // item lookups, which read the live list.
             return addWatermarkFor(settings, file.path, run.chosen());
         },
         .failureOf = [](const ImageWatermarkResult& result) -> std::optional<QString> {
             // No value means success. A failure with a missing or empty message gets "处理失败", so
             // the failure reason is not blank.
             if (result.success) {
                 return std::nullopt;
             }
             const QString message = result.error.value_or(QString());
             return message.isEmpty() ? t("image_tools.batch_watermark.process_failed", "处理失败") : message;
         },
         .outputOf = [](const ImageWatermarkResult& result) { return result.outputPath; },
         .failedItem = [](const BatchWatermarkFile& file, const QString& reason) { return failedItemText(file.name, reason); },
         .progressText = [](const ToolBatchTally& tally) {
             return t("image_tools.common.processing_count", "处理中: {index}/{total}",
                      {{QStringLiteral("index"), tally.processedCount}, {QStringLiteral("total"), tally.totalCount}});
         },
         .onFileStarted = [this](int index, const ToolBatchTally&) { markStarted(index); },
         .onFileEnded = [this](const ToolBatchFileEnd<BatchWatermarkFile, ImageWatermarkResult>& end) { markEnded(end); }});
    // The folder is asked for when the mode is "custom" and no folder is set; a custom mode with a
    // folder, or another mode, starts without asking. The answer goes into settings_ by way of
    // changeSettings(), so it is there for the next run too.
    const bool custom = settings_.outputMode == QLatin1String("custom");
    askFolderWhenMissing(job, picker_, this, custom && settings_.outputDir.isEmpty(), watermarkOutputDirSetter(settingsChange()));
    return job;
}

// Uses the index as given, with no check and no search, so it has to refer to the list as it
// stands at the moment of the call.
void ImageBatchWatermarkPage::markStarted(int index)
{
    files_[index].status = QStringLiteral("processing");
    tiles_->set(index, files_[index]);
}

void ImageBatchWatermarkPage::markEnded(const ToolBatchFileEnd<BatchWatermarkFile, ImageWatermarkResult>& end)
{
    // The list may have changed during the file: the entry is found by its path.
    const int row = tiles_->rowOf(end.item.path);
    // A file removed while it was being worked on has no row any more; its outcome then changes no
    // tile, though the run goes on.
    if (row >= 0 && row < files_.size()) {
        BatchWatermarkFile& entry = files_[row];
        entry.status = end.failure ? QStringLiteral("failed") : QStringLiteral("success");
        entry.error.reset();
        if (end.failure) {
            // The service's own words when it answered; the reason of a throw otherwise.
            entry.error = end.result ? end.result->error : end.failure;
        }
        tiles_->set(row, entry);
    }
}

// Shows nothing if no file succeeded or failed, as when a run is cancelled before its first file
// ends. Otherwise a single failure is enough to make the result unsuccessful: with 3 done and 1
// failed, success is false and the message reads "成功: 3, 失败: 1".
std::optional<ToolResultContent> ImageBatchWatermarkPage::shownEnd(const ToolRunState<ToolBatchTally>& state) const
{
    if (!state.result || (state.result->successCount == 0 && state.result->failedCount == 0)) {
        return std::nullopt;
    }
    return ToolResultContent{.success = state.result->failedCount == 0,
                             .message = batchCountsText("image_tools.common.completed_count", "成功: {success}, 失败: {failed}")(*state.result),
                             .detail = failedItemsText()};
}

}  // namespace tolvane
