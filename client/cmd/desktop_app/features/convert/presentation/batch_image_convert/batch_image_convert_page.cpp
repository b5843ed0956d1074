/*
 * Runs the page that converts many images into one folder. Files come in by picker, folder scan or
 * drop, are kept once per path in files_, and are shown as tiles. prepareRun() turns the list, the
 * folder and the settings into a batch job; the job's callbacks write each file's status back into
 * files_ and its tile, and endRun() reports the outcome. Whatever changes the list, the folder or
 * showResults_ outside a running job must end in showState(), which brings the widgets in line
 * with the fields. One exception is prepareRun(), which leaves the redraw to the change of run
 * phase.
 */
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/convert/presentation/batch_image_convert/batch_image_tile.h"
#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/files_below.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/image_output_settings.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_filter.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>

namespace tolvane {

namespace {

constexpr int kGap = 16;
constexpr int kDropAreaPadding = 16;

// What a run in which every file failed is told with.
QString allFailedText()
{
    return tolvane::tr(QStringLiteral("feedback.batch_failed"), QStringLiteral("批量转换失败，请检查文件格式"));
}

// Cuts the folders off first, so a dot in a folder name is not taken for an extension:
// "/a.b/photo" gives an empty text and "/a.b/IMG.HEIC" gives "heic".
QString extensionOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

}  // namespace

// coordinator_ is built from policy_, and members are initialised in the order they are declared,
// so policy_ has to be declared before coordinator_.
BatchImageConvertPage::BatchImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                             std::shared_ptr<AdvancedImageConvertExecutor> executor,
                                             std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      policy_(ConvertCapabilityPolicy::forFlavor(kAppFlavor)),
      coordinator_(policy_, ImageConvertService::instance(), std::move(executor))
{
    setObjectName(QStringLiteral("convert_batch_image_page"));
    // Made before any widget, because the frame and the run bar are handed this pointer and
    // showState() reads its status. Its parent is the page, so the callbacks that capture the page
    // belong to a run the page owns.
    run_ = new ToolRun<ToolBatchTally>(runSpec(), this);
    // The buttons and the summary are shown by the phase; the tiles by the run's work, and each
    // end is told in endRun.
    redrawOnRunPhase(*run_, this, [this] { showState(); });
    // Goes into the frame while still empty; setColumn() below gives it the finished column.
    auto* scroll = new ToolWorkScroll;
    // Files dropped anywhere on the page join the batch, also during a run.
    auto* dropTarget = new FileDropTarget([this](bool over) { setDragging(over); },
                                          [this](const QStringList& paths) { addDroppedFiles(paths); });
    ToolPageFrame::fill(dropTarget, {.title = t("convert.batch_image.title", "批量图片转换"),
                                     .subtitle = policy_.batchImageHint(),
                                     .glyph = QStringLiteral("burst_mode"),
                                     .content = scroll,
                                     .settingsPanel = buildSettingsPanel(),
                                     .onBack = std::move(onBack),
                                     .run = run_});
    columnLayout(this, {0, 0, 0, 0})->addWidget(dropTarget);
    auto* work = new ToolWorkColumn(false, kGap);
    work->addSection(buildHeader());
    work->addSection(buildFileList());
    work->addSection(buildRunRow());
    summary_ = new ToolResultCard(batchImageSummaryStyle(), ToolResultContent{}, QStringLiteral("convert_lite_batch"));
    work->addSection(summary_);
    scroll->setColumn(work);
    // Has to come last: it uses the labels, buttons, tiles and summary card that the build methods
    // and the lines above have just created, without checking for null.
    showState();
}

QWidget* BatchImageConvertPage::buildSettingsPanel()
{
    // Quality and lossless are only stored, since nothing else on the page shows them. The format
    // goes through setTargetFormat(), which also moves the selector. All three are read when a run
    // is prepared, so a change made during a run counts from the next one.
    ImageOutputSettings settings = imageOutputSettings({.formats = policy_.imageOutputFormats(),
                                                        .format = targetFormat_,
                                                        .quality = quality_,
                                                        .lossless = lossless_,
                                                        .hint = policy_.batchImageHint(),
                                                        .onFormatChanged = [this](const QString& format) { setTargetFormat(format); },
                                                        .onQualityChanged = [this](int value) { quality_ = value; },
                                                        .onLosslessChanged = [this](bool value) { lossless_ = value; }});
    formatSelector_ = settings.formats;
    return new ToolSettingsPanel(t("convert.batch_image.settings", "批量设置"), settings.sections);
}

void BatchImageConvertPage::setTargetFormat(const QString& format)
{
    targetFormat_ = format;
    // The format is stored first, so it is kept even when there is no selector to update.
    if (formatSelector_) {
        formatSelector_->setSelectedFormat(format);
    }
}

// Appends the paths that are not listed yet, in the order given. The set starts with the listed
// paths and grows with each one added, so a path that occurs twice in the same call is also added
// once. Paths are compared as plain text. Tiles are keyed by path, so anything else that adds to
// files_ must keep the paths unique as well. The caller has to call showState() afterwards.
void BatchImageConvertPage::addPaths(const QStringList& paths)
{
    QSet<QString> listed;
    for (const BatchImageFile& file : files_) {
        listed.insert(file.path);
    }
    for (const QString& path : paths) {
        if (listed.contains(path)) {
            continue;
        }
        listed.insert(path);
        files_.append({path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), BatchImageStatus::idle, std::nullopt});
    }
}

// Replaces the list with the files picked, unlike a folder scan or a drop, which add to it. An
// empty answer leaves the old list and its results as they were.
QCoro::Task<void> BatchImageConvertPage::pickFiles()
{
    // The page can be destroyed while the picker is open. After the wait, self must be checked
    // before any member is touched.
    QPointer<BatchImageConvertPage> self(this);
    auto asking = picker_->pickFiles(policy_.imageInputExtensions(), true, this);
    const QStringList picked = co_await std::move(asking);
    if (!self || picked.isEmpty()) {
        co_return;
    }
    files_.clear();
    QStringList paths;
    for (const QString& path : picked) {
        // Empty entries are dropped here, because addPaths() would list one as a file without a
        // name.
        if (!path.isEmpty()) {
            paths.append(path);
        }
    }
    addPaths(paths);
    showResults_ = false;
    showState();
}

// Waits twice, for the folder and then for the scan, and checks after each wait that the page
// still exists. The files found are added to the list, so scanning the same folder again adds only
// those not listed yet.
QCoro::Task<void> BatchImageConvertPage::pickFolder()
{
    QPointer<BatchImageConvertPage> self(this);
    auto asking = askFolder(picker_, this);
    const std::optional<QString> folder = co_await std::move(asking);
    if (!self || !folder) {
        co_return;
    }
    QSet<QString> wanted;
    for (const QString& extension : policy_.imageInputExtensions()) {
        // Lower-cased to match what extensionOf() returns; an entry such as "PNG" would otherwise
        // match no file.
        wanted.insert(extension.toLower());
    }
    // The worker gets its own copies of the folder and the extensions and does not touch the page,
    // which may be gone before the scan ends.
    auto scanning = runOnWorker([root = *folder, wanted] {
        return filesBelow(root, kMaxScannedFiles, [&wanted](const QString& path) { return wanted.contains(extensionOf(path)); });
    });
    const QStringList found = co_await std::move(scanning);
    if (!self) {
        co_return;
    }
    // Nothing found leaves the list and any shown results unchanged.
    if (found.isEmpty()) {
        feedback_.warning(tolvane::tr(QStringLiteral("no_supported_images_in_folder"),
                                      QStringLiteral("文件夹中没有找到支持的图片文件")));
        co_return;
    }
    addPaths(found);
    showResults_ = false;
    showState();
}

// The callback runs with the folder chosen. A run copies the folder when it is prepared, so a new
// choice applies from the next start.
QCoro::Task<void> BatchImageConvertPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDir_ = folder;
        showState();
    });
}

void BatchImageConvertPage::setDragging(bool dragging)
{
    // Redraws only on a change, as showState() goes through every tile.
    if (dragging_ != dragging) {
        dragging_ = dragging;
        showState();
    }
}

void BatchImageConvertPage::addDroppedFiles(const QStringList& paths)
{
    // Set directly instead of through setDragging(), since showState() below redraws anyway and a
    // second pass would be wasted.
    dragging_ = false;
    // A dropped folder is judged by its name as a file is, never opened.
    addPaths(filterDroppedEntries(droppedEntries(paths), policy_.imageInputExtensions(), true, false).accepted);
    showResults_ = false;
    showState();
}

// Forgets the output folder along with the files, so one has to be chosen again before the next
// run.
void BatchImageConvertPage::clear()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    files_ = {};
    showResults_ = false;
    outputDir_.reset();
    showState();
}

void BatchImageConvertPage::cancelConvert()
{
    // In any other phase there is nothing to stop, and no notice is given.
    if (run_->status().phase != ToolRunPhase::running) {
        return;
    }
    // Told before cancel(), so that this notice comes ahead of the one endRun() gives for the
    // cancelled run.
    feedback_.warning(tolvane::tr(QStringLiteral("feedback.cancelling"), QStringLiteral("正在取消，当前文件处理完成后停止")));
    run_->cancel();
}

bool BatchImageConvertPage::startConvert()
{
    return run_->start();
}

// Ties the run to this page: prepareRun() supplies the job at each start, and endRun() receives
// the final state. Cancelling is cooperative, so a file already being converted is finished first.
ToolRunSpec<ToolBatchTally> BatchImageConvertPage::runSpec()
{
    return toolBatchSpec({.texts = {.start = t("convert_tools.start_convert", "开始转换"),
                                    .busy = t("convert_tools.converting", "转换中..."),
                                    .glyph = QStringLiteral("play_arrow"),
                                    .busyGlyph = QStringLiteral("hourglass_top"),
                                    .cancel = t("convert.batch_image.cancel", "取消")},
                          .cancel = ToolRunCancel::cooperative,
                          .prepare = [this] { return prepareRun(); },
                          .onEnd = [this](const ToolRunState<ToolBatchTally>& state) { endRun(state); }},
                         [](const ToolBatchTally&) { return allFailedText(); });
}

// Returns no job when the run cannot start: silently for an empty list, with a warning when no
// output folder is chosen. Otherwise it resets the list and describes the job through callbacks.
std::optional<ToolRunJob<ToolBatchTally>> BatchImageConvertPage::prepareRun()
{
    if (files_.isEmpty()) {
        return std::nullopt;
    }
    if (!outputDir_) {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.select_output_first"), QStringLiteral("请先选择输出目录")));
        return std::nullopt;
    }
    // Reset only after both checks, so a refused start leaves the results of the last run on
    // screen.
    showResults_ = false;
    // Every file goes back to idle, so a second run converts the completed ones again too.
    for (BatchImageFile& file : files_) {
        file.status = BatchImageStatus::idle;
        file.outputPath.reset();
    }
    const QString folder = *outputDir_;
    // The list stays the page's and is read as each file's turn comes: files dropped during the
    // run join it and are converted too.
    return toolBatchJob<QString, ImageConvertResult>(
        {.count = [this] { return int(files_.size()); },
         .fileAt = [this](int index) -> std::optional<QString> {
             // The list can be shorter than when the run began, so the index is checked each time;
             // with three files, index 3 gives nothing.
             if (index >= files_.size()) {
                 return std::nullopt;
             }
             return files_[index].path;
         },
         .setUp = [folder](ToolRunContext) -> QCoro::Task<std::optional<QString>> {
             const QString outputFolder = folder;  // the coroutine's own copy
             // mkpath() also succeeds when the folder already exists, so only a folder that cannot
             // be made yields the message below. An empty optional here means that the set-up went
             // well.
             auto making = runOnWorker([outputFolder] { return QDir().mkpath(outputFolder); });
             if (co_await std::move(making)) {
                 co_return std::nullopt;
             }
             co_return tolvane::tr(QStringLiteral("convert.batch_image.create_dir_failed"), QStringLiteral("无法创建输出目录: {dir}"),
                                   {{QStringLiteral("dir"), outputFolder}});
         },
         .work = [converter = coordinator_, folder, extension = policy_.outputExtension(targetFormat_), lossless = lossless_,
                  quality = quality_, format = targetFormat_](QString input, ToolRunContext) mutable {
             const QString output = QDir(folder).filePath(LiteOutputFileTarget::fileNameFromInput(extension, input, QStringLiteral("_converted")));
             return converter.convert(input, lossless, output, quality, format);
         },
         .failureOf = [](const ImageConvertResult& result) -> std::optional<QString> {
             if (result.success) {
                 return std::nullopt;
             }
             // A failure without a message returns an empty text, not an empty optional, which
             // would count the file as converted.
             return result.errorMessage.value_or(QString());
         },
         .outputOf = [](const ImageConvertResult& result) { return result.outputPath; },
         .onFileStarted =
             [this](int index, const ToolBatchTally&) {
                 // The same index serves the list and the tiles, because each change to the list
                 // is followed by showState(), which syncs the tiles in list order.
                 files_[index].status = BatchImageStatus::processing;
                 tiles_->set(index, files_[index]);
             },
         .onFileEnded =
             [this](const ToolBatchFileEnd<QString, ImageConvertResult>& end) {
                 if (end.index >= files_.size()) {
                     return;  // the list was cleared meanwhile
                 }
                 BatchImageFile& file = files_[end.index];
                 file.status = end.failure ? BatchImageStatus::failed : BatchImageStatus::completed;
                 // Left empty on failure or without a result, so openOutputOf() finds nothing to
                 // open for such a file.
                 file.outputPath = end.failure || !end.result ? std::nullopt : end.result->outputPath;
                 tiles_->set(end.index, file);
             }});
}

// Tells the user how the run ended. The first two cases return early without showing results; the
// rest read the counts in state.result, so that access must stay below those returns.
void BatchImageConvertPage::endRun(const ToolRunState<ToolBatchTally>& state)
{
    const ToolBatchEnd end = toolBatchEndOf(state);
    if (end == ToolBatchEnd::failed) {
        feedback_.error(state.status.failure);
        return;
    }
    if (end == ToolBatchEnd::none) {
        return;
    }
    // Set before the redraw, which then shows the summary and lets the tiles offer their outputs.
    showResults_ = true;
    showState();
    // Both counts are passed to every message, though some texts name only one of them.
    const TrArgs counts = {{QStringLiteral("completed"), state.result->successCount}, {QStringLiteral("failed"), state.result->failedCount}};
    switch (end) {
    case ToolBatchEnd::cancelled:
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.batch_cancelled"),
                                      QStringLiteral("已取消批量转换，完成 {completed} 个文件"), counts));
        return;
    case ToolBatchEnd::someFailed:
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.batch_partial"),
                                      QStringLiteral("批量转换完成：成功 {completed} 个，失败 {failed} 个"), counts));
        return;
    case ToolBatchEnd::allFailed:
        feedback_.error(allFailedText());
        return;
    default:  // all done, or the list was emptied before the first file
        feedback_.success(tolvane::tr(QStringLiteral("feedback.batch_success"),
                                      QStringLiteral("批量转换完成，共处理 {completed} 个文件"), counts));
    }
}

QWidget* BatchImageConvertPage::buildHeader()
{
    auto* card = new ConvertHeaderCard(QStringLiteral("burst_mode"), t("convert.batch_image.title", "批量图片转换"));
    count_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("convert_lite_batch_count"));
    card->addLine(count_);
    // Shown once a folder is chosen.
    outputLine_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    card->addLine(outputLine_);
    // Makes a button, connects it and adds it to the card, so the order of the calls below is the
    // order in which the buttons are added.
    const auto button = [&](ButtonVariant variant, const QString& text, const QString& key, const QString& glyph,
                            std::function<void()> action) {
        auto* b = appButton(variant, text, key);
        setButtonGlyph(b, glyph);
        connect(b, &QPushButton::clicked, this, std::move(action));
        card->addTrailing(b);
        return b;
    };
    // The buttons collected in headerButtons_ are those showState() disables while a run is busy.
    headerButtons_ << button(ButtonVariant::outlined, t("convert.batch_image.scan_folder", "扫描文件夹"),
                             QStringLiteral("convert_lite_batch_pick_folder"), QStringLiteral("folder_open"),
                             [this] { launchGuarded(pickFolder()); });
    headerButtons_ << button(ButtonVariant::tonal, t("convert.batch_image.pick_files", "选择文件"), QStringLiteral("convert_lite_batch_pick_files"),
                             QStringLiteral("add_photo_alternate"), [this] { launchGuarded(pickFiles()); });
    // The folder chosen shows on the line above; the button keeps its name.
    auto* output = new OutputLocationRow({.key = QStringLiteral("convert_lite_batch_pick_output_dir"),
                                          .emptyText = t("convert_tools.output_directory", "输出目录"),
                                          .onPick = [this] { launchGuarded(pickOutputDir()); },
                                          .look = {.emptyGlyph = QStringLiteral("drive_folder_upload"), .button = ButtonVariant::outlined}});
    card->addTrailing(output);
    headerButtons_ << output;
    // Shown while files are listed.
    clear_ = button(ButtonVariant::text, t("clear", "清空"), QStringLiteral("convert_lite_batch_clear"), QStringLiteral("clear_all"),
                    [this] { clear(); });
    headerButtons_ << clear_;
    return card;
}

// Builds both faces of the area, the prompt for an empty list and the grid of tiles; showState()
// switches between them with showListed().
QWidget* BatchImageConvertPage::buildFileList()
{
    // No file yet: the drop prompt over the empty grid's line.
    auto* empty = new QWidget;
    auto* emptyColumn = columnLayout(empty, {0, 0, 0, 0});
    dropHint_ = addAlignedText(emptyColumn, themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignCenter);
    auto* none = new QWidget;
    auto* noneGrid = new QGridLayout(none);
    noneGrid->setContentsMargins(0, 0, 0, 0);
    noneGrid->setSpacing(12);
    noneGrid->addWidget(themedLabel(t("convert.batch_image.no_files", "暂无文件"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), 0, 0,
                        Qt::AlignCenter);
    emptyColumn->addWidget(none);
    // The callbacks read showResults_ when they are called, so a change of that flag needs
    // refreshAll() to become visible on tiles whose files did not change.
    tiles_ = new FileTiles<BatchImageFile>(
        {.keyOf = [](const BatchImageFile& file) { return file.path; },
         .spokenName = [](const BatchImageFile& file) { return file.name; },
         .shownTexts = [this](const BatchImageFile& file) { return BatchImageTile{file, showResults_}.shownTexts(); },
         .paint = [this](const FileTilePaint& paint, const BatchImageFile& file) { BatchImageTile{file, showResults_}.paint(paint); },
         .press = {.area = [this](const BatchImageFile& file, const QRectF& tile) -> std::optional<QRectF> {
                       // Without an area the tile has nothing to press, so the open mark works
                       // only where the tile shows it.
                       if (!BatchImageTile{file, showResults_}.opensOutput()) {
                           return std::nullopt;
                       }
                       return BatchImageTile::openArea(tile);
                   },
                   .tip = [](const BatchImageFile&) { return t("convert.batch_image.open_output", "打开输出文件"); },
                   .run = [this](const BatchImageFile& file) { openOutputOf(file.path); }}},
        this);
    auto* view = new FileTileView(tiles_, BatchImageTile::kShape, QStringLiteral("convert_lite_batch_tiles"));
    view->setAccessibleName(t("convert.batch_image.file_tiles", "待转换的图片"));
    auto* list = new QWidget;
    columnLayout(list, {0, 0, 0, 0})->addWidget(view);
    listArea_ = convertFileListArea(QStringLiteral("convert_lite_batch_drop_area"), kDropAreaPadding, {.empty = empty, .list = list});
    return listArea_;
}

void BatchImageConvertPage::openOutputOf(const QString& input) const
{
    // Paths are unique in the list, so the first match is the only one. A file that has no output,
    // or has left the list, opens nothing.
    for (const BatchImageFile& file : files_) {
        if (file.path == input && file.outputPath) {
            launchGuarded(FileUtilsService::instance().openFile(*file.outputPath));
            return;
        }
    }
}

QWidget* BatchImageConvertPage::buildRunRow()
{
    // The buttons at their own width, at the row's start.
    auto* row = new QWidget;
    auto* actions = new QHBoxLayout(row);
    // Cancelling goes through cancelConvert() so that the user is told the current file is still
    // being finished.
    actions->addWidget(new ToolRunBar({.key = QStringLiteral("convert_lite_batch_start_convert"),
                                       .run = run_,
                                       .margins = QMargins{},
                                       .buttonHeight = 0,
                                       .cancel = {{.key = QStringLiteral("convert_lite_batch_cancel_convert"),
                                                   .glyph = QStringLiteral("stop"),
                                                   .onCancel = [this] { cancelConvert(); }}}}));
    actions->addStretch(1);
    return row;
}

// Brings all widgets in line with the fields. It can be called at any time after construction and
// as often as needed, because it sets each state outright and does not build on the last one.
void BatchImageConvertPage::showState()
{
    // Only an empty list makes the run not ready. A missing output folder does not, so that
    // pressing start leads to the warning in prepareRun().
    run_->setReady(!files_.isEmpty());
    const bool busy = run_->status().isBusy();
    count_->setText(files_.isEmpty() ? t("convert.batch_image.pick_prompt", "请选择图片文件")
                                     : tolvane::tr(QStringLiteral("convert.batch_image.selected_count"), QStringLiteral("已选择 {count} 个文件"),
                                                   {{QStringLiteral("count"), files_.size()}}));
    // After clear() the label keeps its old text but is hidden by the line below.
    if (outputDir_) {
        outputLine_->setText(tolvane::tr(QStringLiteral("convert.batch_image.output_to"), QStringLiteral("输出：{path}"), {{QStringLiteral("path"), *outputDir_}}));
    }
    outputLine_->setVisible(outputDir_.has_value());
    // Stops the list and the folder from being changed by button during a run; dropping files
    // stays possible.
    for (QWidget* button : std::as_const(headerButtons_)) {
        button->setEnabled(!busy);
    }
    clear_->setVisible(!files_.isEmpty());

    dropHint_->setText(dragging_ ? t("convert.batch_image.release_to_add", "松开以添加文件") : t("convert.batch_image.drop_here", "拖拽图片文件到这里"));
    listArea_->setDraggedOver(dragging_);
    listArea_->showListed(!files_.isEmpty());
    // Comes before refreshAll(), so that the refresh works on the current files.
    tiles_->sync(files_);
    // Whether the results are shown decides what every tile offers.
    tiles_->refreshAll();
    showSummary();
}

// Counts from the list itself, not from the run's tally. Files a cancelled run did not reach are
// still idle and fall in neither count: of five files with two completed and one failed, the card
// says 2 and 1.
void BatchImageConvertPage::showSummary()
{
    summary_->setVisible(showResults_);
    if (!showResults_) {
        return;
    }
    int completed = 0;
    int failed = 0;
    for (const BatchImageFile& file : files_) {
        completed += file.status == BatchImageStatus::completed ? 1 : 0;
        failed += file.status == BatchImageStatus::failed ? 1 : 0;
    }
    // A single failed file is enough to take the success look from the card.
    summary_->setContent({.success = failed == 0,
                          .message = tolvane::tr(QStringLiteral("convert.batch_image.summary"), QStringLiteral("完成：{completed}，失败：{failed}"),
                                                 {{QStringLiteral("completed"), completed}, {QStringLiteral("failed"), failed}})});
}

}  // namespace tolvane
