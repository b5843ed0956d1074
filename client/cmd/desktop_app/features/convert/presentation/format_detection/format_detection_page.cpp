/*
 * Runs the format check page: it gathers files, analyses them one after another and renames those
 * whose extension is wrong. The widgets are drawn from files_, the filter, the selected path and
 * hasAnalyzed_; handlers change these and then call refresh(), which sets widgets already built.
 * hasAnalyzed_ gates the summary, the counts and the start button, and adding, removing or
 * clearing files resets it. The coroutines may go on after the page is gone or the list has
 * changed, so after a wait they test a guard and match records by path.
 */
#include "features/convert/presentation/format_detection/format_detection_page.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/files_below.h"
#include "features/convert/presentation/format_detection/detection_detail_panel.h"
#include "features/convert/presentation/format_detection/detection_summary_card.h"
#include "features/convert/presentation/format_detection/detection_views.h"
#include "features/convert/presentation/format_detection/extension_fix_dialog.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kFormatDetectionPadding = 16;
constexpr double kPanelFactor = 0.32;
constexpr int kPanelMin = 320;
constexpr int kPanelMax = 380;
// A folder scan stops after this many files.
constexpr int kMaxScannedFiles = 100000;

// The page's bar: back and the title with no badge, the settings and clear buttons at its end,
// side by side with no gaps between them.
ToolPageAppBarStyle detectionAppBarStyle()
{
    return {.padding = {8, 8, kFormatDetectionPadding, 8},
            .spacing = 0,
            .badgeGlyph = 0,
            .titleLines = 0,
            .actionsGap = 0,
            .actionSpacing = 0};
}

QString formatDetectionBaseName(const QString& path)
{
    // With no slash in the path the index is -1 and the whole text is the name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

FormatDetectionPage::FormatDetectionPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                         std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker)), service_(FormatDetectionService::instance()),
      confirm_(showFixPreviewDialog)
{
    setObjectName(QStringLiteral("convert_format_detection_page"));
    // Made before the rest of the page: the frame follows the run, and the bottom bar reads its
    // texts while it is built.
    run_ = new ToolRun<bool>(runSpec(), this);
    // The page is set by the phase while the run goes; its end is set in onEnd, once the page has
    // taken its outcome.
    redrawOnRunPhase(*run_, this, [this] {
        if (run_->status().isBusy()) {
            refresh();
        }
    });
    // Files and folders dropped anywhere on the page join the list.
    auto* dropTarget = new FileDropTarget(
        [this](bool over) {
            // Only the flag is set here; refreshList() turns it into the highlight, the glyph and
            // the title.
            dragging_ = over;
            refresh();
        },
        [this](const QStringList& paths) { launchGuarded(addFiles(paths)); });
    columnLayout(this, {0, 0, 0, 0})->addWidget(dropTarget);
    ToolPageFrame* frame = ToolPageFrame::fill(dropTarget, {.title = t("convert.detect.title", "格式诊断"), .onBack = std::move(onBack), .appBar = detectionAppBarStyle(),
                                              .keys = QStringLiteral("convert_lite_detection")});
    frame->followRun(*run_);
    auto* settings = appIconButton(IconButtonVariant::standard, QStringLiteral("settings"), t("convert.detect.settings", "检测配置"),
                                   QStringLiteral("convert_lite_detection_config"));
    connect(settings, &QToolButton::clicked, this, [this] { showConfigDialog(); });
    frame->appBar()->addAction(settings);
    auto* clear = appButton(ButtonVariant::text, t("clear", "清空"), QStringLiteral("convert_lite_detection_clear"));
    setButtonGlyph(clear, QStringLiteral("clear_all"), [](const ThemeData& theme) { return statusVisualOf(theme).error; });
    connect(clear, &QPushButton::clicked, this, [this] { clearFiles(); });
    clear_ = clear;
    frame->appBar()->addAction(clear);
    auto* body = new QWidget;
    auto* row = rowLayout(body, {0, 0, 0, 0}, 0);
    listArea_ = convertFileListArea(QStringLiteral("convert_lite_detection_list"), kFormatDetectionPadding, buildListContent(), dragging_);
    auto* holder = new QWidget;
    columnLayout(holder, {kFormatDetectionPadding, 0, kFormatDetectionPadding, kFormatDetectionPadding})->addWidget(listArea_);
    row->addWidget(holder, 1);
    row->addWidget(buildSidePanel());
    frame->setBody(body);
    frame->setBottomBar(buildBottomBar());
    // Stays last, because it touches widgets made in every build step above. It also gives the
    // empty labels their first texts and settles what is visible.
    refresh();
}

void FormatDetectionPage::showConfigDialog()
{
    // The switch writes to a copy shared by the two handlers, which keep it alive after this
    // method returns. The setting itself changes only on the confirming button, so leaving the
    // dialog any other way discards the choice.
    auto copy = std::make_shared<bool>(config_.excludeHidden);
    auto* row = new SwitchSettingTile(t("convert.detect.skip_hidden", "排除隐藏文件"), t("convert.detect.skip_hidden_hint", "以 . 开头的文件将被跳过"), *copy,
                                      [copy](bool value) { *copy = value; });
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("convert.detect.settings", "检测配置"), styleLook(&TextTheme::titleLarge, onSurface()));
    settings.content = row;
    auto* cancel = appButton(ButtonVariant::text, t("convert.batch_image.cancel", "取消"));
    auto* ok = appButton(ButtonVariant::filled, t("convert.detect.ok", "确定"), QStringLiteral("convert_lite_detection_config_ok"));
    settings.actions = {cancel, ok};
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(window(), settings);
    dialog->setObjectName(QStringLiteral("convert_lite_detection_config_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    // Tied to the page rather than to the dialog, since it writes the page's setting: once the
    // page is gone the handler no longer runs.
    connect(ok, &QPushButton::clicked, this, [this, dialog, copy] {
        // addFiles() applies the rule as files come in, so those already listed stay.
        config_.excludeHidden = *copy;
        dialog->finishWith(true);
        refresh();
    });
    dialog->show();
}

QCoro::Task<void> FormatDetectionPage::pickFiles()
{
    // Picked files take the same way in as dropped ones, so hidden and already listed files are
    // skipped alike.
    return pickFilesInto(picker_, this, {}, [this](QStringList paths) { return addFiles(std::move(paths)); });
}

QCoro::Task<void> FormatDetectionPage::pickFolder()
{
    QPointer<FormatDetectionPage> self(this);
    auto asking = askFolder(picker_, this);
    const std::optional<QString> folder = co_await std::move(asking);
    // The page may go while the folder is being chosen, and without a folder there is nothing to
    // scan.
    if (!self || !folder) {
        co_return;
    }
    // The walk over the disk runs on a worker with its own copy of the root, so it needs nothing
    // from the page while it goes on.
    auto scanning = runOnWorker([root = *folder] { return filesBelow(root, kMaxScannedFiles); });
    const QStringList found = co_await std::move(scanning);
    if (!self) {
        co_return;
    }
    // addFiles() still drops what is listed or excluded, so fewer files may be added than were
    // found.
    auto adding = addFiles(found);
    co_await std::move(adding);
}

QCoro::Task<void> FormatDetectionPage::addFiles(QStringList paths)
{
    // A set makes each test a lookup instead of a walk over the list, which counts when a folder
    // scan brings up to 100000 paths.
    QSet<QString> listed;
    for (const DetectionFile& file : files_) {
        listed.insert(file.path);
    }
    QList<DetectionFile> created;
    for (const QString& path : paths) {
        if (listed.contains(path)) {
            continue;
        }
        const QString name = formatDetectionBaseName(path);
        // The rule is given the file's own name alone, not the folders above it.
        if (config_.shouldExclude(name)) {
            continue;
        }
        // Noted at once, so a path given twice in one batch is added once: a, a, b adds a and b.
        listed.insert(path);
        // The size stays 0 until the worker has measured it.
        created.append({name, path, 0, DetectionFileStatus::pending, std::nullopt, std::nullopt});
    }
    if (created.isEmpty()) {
        co_return;
    }
    QPointer<FormatDetectionPage> self(this);
    // Sizes are read from the disk on a worker, in a copy of the new records; files_ itself is
    // touched only after the wait. The lambda is mutable because it fills in its own copy.
    auto measuring = runOnWorker([created]() mutable {
        for (DetectionFile& file : created) {
            const QFileInfo info(file.path);
            // A folder or a missing path gets a size of 0 and is still listed.
            file.size = info.isFile() ? info.size() : 0;
        }
        return created;
    });
    const QList<DetectionFile> measured = co_await std::move(measuring);
    if (!self) {
        co_return;
    }
    files_.append(measured);
    // The list now holds files without a result, so the check no longer counts as finished: the
    // summary goes and the start button can be used again. Results of earlier files stay in their
    // records until a new run reaches them.
    hasAnalyzed_ = false;
    selectedPath_.reset();
    refresh();
}

bool FormatDetectionPage::startAnalyze()
{
    return run_->start();
}

// Ties the run to the page through two hooks: prepare hands over the work or declines, and onEnd
// turns the outcome into hasAnalyzed_. The hooks hold the bare page, which is also the run's
// parent.
ToolRunSpec<bool> FormatDetectionPage::runSpec()
{
    return {.texts = {.start = t("convert.detect.start", "开始诊断"), .busy = t("convert.detect.running", "诊断中..."), .glyph = QStringLiteral("healing")},
            .prepare = [this] { return prepareRun(); },
            .onEnd =
                [this](const ToolRunState<bool>& state) {
                    // A done phase is not enough: the work returns false when the list changed
                    // under it, and such a check does not count as finished. The phase is tested
                    // first, so the result is read only for a run that is done.
                    hasAnalyzed_ = state.status.phase == ToolRunPhase::done && *state.result;
                    refresh();
                }};
}

std::optional<ToolRunJob<bool>> FormatDetectionPage::prepareRun()
{
    // An empty list gives no job.
    if (files_.isEmpty()) {
        return std::nullopt;
    }
    // Reset before the work begins, so that the summary and the counts of an earlier check are not
    // shown during this one.
    hasAnalyzed_ = false;
    // The files stay the page's: the work reads them through a guard and stops when the list
    // changes under it or the page goes.
    return ToolRunJob<bool>{.work = [self = QPointer<FormatDetectionPage>(this), service = &service_](ToolRunContext) -> QCoro::Task<bool> {
        // Copies of its own: the walk goes on past its first wait, the page may not.
        const QPointer<FormatDetectionPage> page = self;
        const FormatDetectionService* detector = service;
        // The length at the start doubles as a sign of change: once it differs, the walk gives up.
        const qsizetype count = page->files_.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (page->files_.size() != count) {
                co_return false;  // the list changed under the walk
            }
            page->files_[i].status = DetectionFileStatus::processing;
            // The old error goes at once, while an old result stays until the new outcome replaces
            // it below.
            page->files_[i].error.reset();
            page->refreshFile(i);
            // Copied out, because the record may move or vanish during the wait; the path then
            // tells whether the index still means the same file.
            const QString path = page->files_[i].path;
            std::optional<DetectionResult> result;
            std::optional<QString> error;
            // Caught for each file, so that one that cannot be analysed is marked failed and the
            // walk goes on to the next.
            try {
                auto analysing = detector->analyzeFile(path);
                result = co_await std::move(analysing);
            } catch (...) {
                error = publicErrorMessage(std::current_exception());
            }
            // Comes before any use of files_, since the page may have been destroyed during the
            // wait.
            if (!page) {
                co_return false;
            }
            // Length alone would not do: if the list was cleared and filled again during the wait,
            // index 1 may hold another file, and the result would land on the wrong record.
            if (i >= page->files_.size() || page->files_[i].path != path) {
                co_return false;
            }
            // Either the result or the error is set, never both, and the status follows from which
            // one it is.
            page->files_[i].result = result;
            page->files_[i].status = result ? DetectionFileStatus::completed : DetectionFileStatus::failed;
            page->files_[i].error = error;
            page->refreshFile(i);
        }
        // Reached once the walk has gone through the whole list, failed files included, so true
        // means complete and not free of failures.
        co_return true;
    }};
}

// Returns the files to the state in which they were added, keeping their order and size. That
// makes the start button usable again and brings back the remove marks, which a tile offers only
// while pending.
void FormatDetectionPage::resetAnalysis()
{
    hasAnalyzed_ = false;
    for (DetectionFile& file : files_) {
        file.status = DetectionFileStatus::pending;
        file.result.reset();
        file.error.reset();
    }
    refresh();
}

// Works in three passes: it plans a rename for each fixable file, asks once for them all, then
// renames one at a time and analyses each renamed file again. Records are looked up by path after
// a wait, as a pointer into files_ does not outlast a change of the list.
QCoro::Task<void> FormatDetectionPage::fixAllExtensions()
{
    QPointer<FormatDetectionPage> self(this);
    // Each preview is kept with the path it was planned for, which is the key to the record until
    // the rename succeeds.
    QList<QPair<QString, ExtensionFixPreview>> pairs;
    // A copy: the list may change while each preview is planned (cleared, a file removed or added).
    const QList<DetectionFile> listed = files_;
    for (const DetectionFile& file : listed) {
        // The result is read only for a file that isFixable() accepts. An empty detected extension
        // leaves nothing to rename to.
        if (!file.isFixable() || file.result->detectedExtension.isEmpty()) {
            continue;
        }
        auto planning = service_.buildFixPreview(file.path, file.result->detectedExtension);
        const std::optional<ExtensionFixPreview> preview = co_await std::move(planning);
        if (!self) {
            co_return;
        }
        // A file taken off the list meanwhile is not repaired.
        if (preview && listedFile(file.path)) {
            pairs.append({file.path, *preview});
        }
    }
    // With nothing planned the dialog is not shown at all.
    if (pairs.isEmpty()) {
        co_return;
    }
    QList<ExtensionFixPreview> previews;
    for (const auto& pair : pairs) {
        previews.append(pair.second);
    }
    auto asking = confirm_(this, previews);
    const bool confirmed = co_await std::move(asking);
    // The guard is tested first; a refusal ends here with no file touched and no message.
    if (!self || !confirmed) {
        co_return;
    }
    int success = 0;
    int failed = 0;
    // The loop runs over the local pairs, so changes to files_ during its waits do not disturb it.
    for (const auto& [path, preview] : pairs) {
        auto renaming = service_.fixFileExtension(preview);
        const ExtensionFixResult result = co_await std::move(renaming);
        if (!self) {
            co_return;
        }
        // Null when the file was taken off the list during the wait. The rename is counted all the
        // same, as it took place on the disk.
        DetectionFile* entry = listedFile(path);
        // A success without a new path counts as a failure, because the record could not follow
        // the file.
        if (!result.success || !result.newPath) {
            ++failed;
            if (entry) {
                entry->status = DetectionFileStatus::failed;
                entry->error = result.error.value_or(t("convert.detect.fix_failed", "扩展名修复失败"));
            }
            continue;
        }
        ++success;
        if (!entry) {
            continue;
        }
        const QString renamed = *result.newPath;
        // Changed before the next wait, since the lookup after it goes by the new path.
        entry->path = renamed;
        entry->name = formatDetectionBaseName(renamed);
        // The record is found again by its new path after the wait: the list may have changed.
        try {
            auto analysing = service_.analyzeFile(renamed);
            const DetectionResult again = co_await std::move(analysing);
            if (!self) {
                co_return;
            }
            if (DetectionFile* analysed = listedFile(renamed)) {
                analysed->result = again;
                analysed->status = DetectionFileStatus::completed;
                analysed->error.reset();
            }
        } catch (...) {
            // The guard is tested inside the handler too, because the page may be gone by the time
            // the analysis throws. The rename stays counted as a success: only the fresh analysis
            // failed.
            if (DetectionFile* analysed = self ? listedFile(renamed) : nullptr) {
                analysed->status = DetectionFileStatus::failed;
                analysed->error = publicErrorMessage(std::current_exception());
            }
        }
        // Covers the way out of the handler as well: the next round would reach the service
        // through the page.
        if (!self) {
            co_return;
        }
    }
    refresh();
    const TrArgs counts = {{QStringLiteral("success"), success}, {QStringLiteral("failed"), failed}};
    // One failure is enough for the warning: 3 renamed and 1 failed gives both numbers, while 4
    // and 0 reports success with 4.
    if (failed > 0) {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.extension_fix_partial"),
                                      QStringLiteral("扩展名修复完成：成功 {success} 个，失败 {failed} 个"), counts));
    } else {
        feedback_.success(tolvane::tr(QStringLiteral("feedback.extension_fix_success"),
                                      QStringLiteral("扩展名修复完成，共处理 {success} 个文件"), counts));
    }
}

void FormatDetectionPage::setFilter(DetectionFilterType filter)
{
    filter_ = filter;
    // The selected file may not pass the new filter, so the selection is dropped and the side
    // panel goes back to the summary if there is one.
    selectedPath_.reset();
    refresh();
}

// The pointer leads into files_ and holds only until the list changes, so it must be fetched again
// after a wait.
DetectionFile* FormatDetectionPage::listedFile(const QString& path)
{
    const int index = indexOf(path);
    return index < 0 ? nullptr : &files_[index];
}

int FormatDetectionPage::indexOf(const QString& path) const
{
    const auto entry = std::find_if(files_.cbegin(), files_.cend(), [&path](const DetectionFile& file) { return file.path == path; });
    // -1 stands for no match; listedFile() turns it into null and selectFile() ignores it.
    return entry == files_.cend() ? -1 : int(entry - files_.cbegin());
}

void FormatDetectionPage::removeFile(int index)
{
    if (index >= 0 && index < files_.size()) {
        // Compared before the removal, after which the same index means the next file.
        if (selectedPath_ == files_[index].path) {
            selectedPath_.reset();
        }
        files_.removeAt(index);
    }
    // The summary and counts described the list with this file in it, so the check counts as
    // unfinished.
    hasAnalyzed_ = false;
    refresh();
}

void FormatDetectionPage::clearFiles()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    files_ = {};
    selectedPath_.reset();
    hasAnalyzed_ = false;
    refresh();
}

void FormatDetectionPage::selectFile(int index)
{
    if (index >= 0 && index < files_.size()) {
        // The path is stored and not the index, so the selection stays with its file when another
        // one before it is removed.
        selectedPath_ = files_[index].path;
        refresh();
    }
}

// Makes the header and, under it, the three states among which refreshList() chooses; later
// changes only show, hide or set what is built here.
QWidget* FormatDetectionPage::buildListContent()
{
    auto* list = new QWidget;
    auto* column = columnLayout(list, {0, 0, 0, 0});
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(themedLabel(t("convert.detect.header_title", "批量文件格式诊断"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    titles->addWidget(themedLabel(t("convert.detect.header_subtitle", "检测文件真实格式，发现并修复扩展名错误"),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(titles, 1);
    auto* folder = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("select_folder"), QStringLiteral("选择文件夹")),
                             QStringLiteral("convert_lite_detection_pick_folder"));
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(pickFolder()); });
    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("add_files"), QStringLiteral("添加文件")),
                          QStringLiteral("convert_lite_detection_pick_files"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(pickFiles()); });
    header->addWidget(folder);
    header->addWidget(add);
    column->addLayout(header);
    // One of the three states shows at a time; the hidden ones take no room in the column.
    column->addWidget(buildEmptyState(), 1);
    column->addWidget(buildNoMatchState(), 1);
    column->addWidget(buildListedState(), 1);
    return list;
}

QWidget* FormatDetectionPage::buildEmptyState()
{
    empty_ = new QWidget;
    auto* column = columnLayout(empty_, {0, 0, 0, 0});
    column->addStretch(1);
    // The glyph and the title are kept in fields so that refreshList() can swap them while
    // something is dragged over the page.
    emptyGlyph_ = glyphLabel(QStringLiteral("healing"), 56, onSurfaceVariant());
    column->addWidget(emptyGlyph_, 0, Qt::AlignHCenter);
    emptyTitle_ = addAlignedText(column, themedLabel(t("convert.batch.drop_here", "拖拽文件或文件夹到此处"), styleLook(&TextTheme::titleMedium, onSurface())),
                                 Qt::AlignHCenter);
    // The whole width, centred within it: a wrapping label aligned in its layout would keep its
    // one-line width and cut its second line.
    QLabel* hint = themedLabel(t("convert.detect.empty_hint", "诊断文件格式，发现扩展名错误并一键修复"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                               QStringLiteral("convert_lite_detection_empty_hint"));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addStretch(1);
    return empty_;
}

QWidget* FormatDetectionPage::buildNoMatchState()
{
    noMatch_ = new QWidget;
    auto* column = columnLayout(noMatch_, {0, 0, 0, 0});
    column->addStretch(1);
    addAlignedText(column, themedLabel(t("convert.detect.no_match", "没有符合筛选条件的文件"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                                       QStringLiteral("convert_lite_detection_no_match")),
                   Qt::AlignHCenter);
    auto* reset = appButton(ButtonVariant::text, t("convert.detect.clear_filter", "清除筛选"), QStringLiteral("convert_lite_detection_clear_filter"));
    // With the filter back at all files the condition for this state no longer holds, so the tiles
    // return.
    connect(reset, &QPushButton::clicked, this, [this] { setFilter(DetectionFilterType::all); });
    column->addWidget(reset, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return noMatch_;
}

QWidget* FormatDetectionPage::buildListedState()
{
    listed_ = new QWidget;
    auto* column = columnLayout(listed_, {0, 0, 0, 0});
    filterStrip_ = new QWidget;
    auto* strip = rowLayout(filterStrip_, {0, 0, 0, 0});
    // Empty until refreshList() writes the filter and its count into it.
    filterLabel_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
    strip->addWidget(filterLabel_, 1);
    auto* reset = appButton(ButtonVariant::text, t("clear", "清空"));
    connect(reset, &QPushButton::clicked, this, [this] { setFilter(DetectionFilterType::all); });
    strip->addWidget(reset);
    column->addWidget(filterStrip_);
    // Builds a tile from the record and the present selection at each call, so there is no stored
    // tile that could fall behind the page.
    const auto tileOf = [this](const DetectionFile& file) { return DetectionFileTile{file, selectedPath_ == file.path}; };
    // The path is the key of a tile, as it is for the selection and for listedFile(). The actions
    // turn the file back into an index when they run, since a row among the filtered tiles need
    // not be the file's place in files_.
    tiles_ = new FileTiles<DetectionFile>(
        {.keyOf = [](const DetectionFile& file) { return file.path; },
         .spokenName = [](const DetectionFile& file) { return file.name; },
         .shownTexts = [tileOf](const DetectionFile& file) { return tileOf(file).shownTexts(); },
         .picturePath = [tileOf](const DetectionFile& file) { return tileOf(file).showsPicture() ? file.path : QString(); },
         .pictureArea = &DetectionFileTile::pictureArea,
         .paint = [tileOf](const FileTilePaint& paint, const DetectionFile& file) { tileOf(file).paint(paint); },
         .press = {.run = [this](const DetectionFile& file) { selectFile(indexOf(file.path)); }},
         .remove = {.area = [tileOf](const DetectionFile& file, const QRectF& tile) -> std::optional<QRectF> {
                        // No area means no mark to press, so a file can be taken off by itself
                        // only while it is pending. The area returned is the one in which paint()
                        // draws the mark.
                        if (!tileOf(file).offersRemove()) {
                            return std::nullopt;
                        }
                        return DetectionFileTile::removeArea(tile);
                    },
                    .tip = [](const DetectionFile&) { return t("convert.detect.remove", "移除"); },
                    .run = [this](const DetectionFile& file) { removeFile(indexOf(file.path)); }}},
        this);
    auto* view = new FileTileView(tiles_, DetectionFileTile::kShape, QStringLiteral("convert_lite_detection_tiles"));
    view->setAccessibleName(t("convert.detect.file_tiles", "待诊断的文件"));
    auto* grid = new QWidget;
    auto* tiles = columnLayout(grid, {0, 0, 0, 0});
    tiles->addWidget(view);
    // Takes up the spare height, so that a few tiles stay at the top of the scroll area.
    tiles->addStretch(1);
    column->addWidget(framelessScrollAreaOf(grid), 1);
    return listed_;
}

QWidget* FormatDetectionPage::buildSidePanel()
{
    side_ = new QWidget;
    side_->setObjectName(QStringLiteral("convert_lite_detection_side_panel"));
    auto* column = columnLayout(side_, {0, 0, kFormatDetectionPadding, kFormatDetectionPadding});
    // The details scroll by themselves and take the panel's height; the summary keeps its own.
    details_ = new DetectionDetailPanel([this] {
        // Closing the details is dropping the selection; refreshSidePanel() then shows the
        // summary, or hides the panel when no check has finished.
        selectedPath_.reset();
        refresh();
    });
    column->addWidget(details_, 1);
    summaryColumn_ = new QWidget;
    auto* summaryColumn = columnLayout(summaryColumn_, {0, 0, 0, 0});
    // The card's filter buttons end in setFilter(), so the card and the list go by the same
    // filter.
    summary_ = new DetectionSummaryCard([this] { launchGuarded(fixAllExtensions()); }, [this](DetectionFilterType f) { setFilter(f); });
    summaryColumn->addWidget(summary_);
    summaryColumn->addStretch(1);
    // Has the same stretch as the details, but refreshSidePanel() shows at most one of the two,
    // which then has the height to itself.
    column->addWidget(summaryColumn_, 1);
    return side_;
}

QWidget* FormatDetectionPage::buildBottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("convert_lite_detection_bottom_bar"));
    auto* row = rowLayout(bar, {kFormatDetectionPadding, 10, kFormatDetectionPadding, 10});
    // The three count labels start empty and are filled by refreshBottomBar().
    fileCount_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600), QStringLiteral("convert_lite_detection_file_count"));
    row->addWidget(fileCount_);
    mismatchCount_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, [](const ThemeData& theme) { return statusVisualOf(theme).warning; }, 1.0, 700));
    row->addWidget(mismatchCount_);
    unknownCount_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; }, 1.0, 700));
    row->addWidget(unknownCount_);
    row->addStretch(1);
    reset_ = appButton(ButtonVariant::outlined, t("convert.detect.again", "重新诊断"), QStringLiteral("convert_lite_detection_reset"));
    setButtonGlyph(reset_, QStringLiteral("refresh"));
    connect(reset_, &QPushButton::clicked, this, [this] { resetAnalysis(); });
    row->addWidget(reset_);
    start_ = appButton(ButtonVariant::filled, run_->texts().start, QStringLiteral("convert_lite_detection_start"));
    connect(start_, &QPushButton::clicked, this, [this] { startAnalyze(); });
    row->addWidget(start_);
    return bar;
}

// Sets the whole page from its fields and creates no page parts, so it can follow any change of
// state. refreshFile() is the narrower path for a single record.
void FormatDetectionPage::refresh()
{
    clear_->setVisible(!files_.isEmpty());
    refreshList();
    refreshSidePanel();
    refreshBottomBar();
}

void FormatDetectionPage::refreshList()
{
    listArea_->setDraggedOver(dragging_);
    setLabelGlyph(emptyGlyph_, dragging_ ? QStringLiteral("download") : QStringLiteral("healing"), onSurfaceVariant());
    emptyTitle_->setText(dragging_ ? t("convert.batch.release_to_add", "释放以添加文件") : t("convert.batch.drop_here", "拖拽文件或文件夹到此处"));
    int shown = 0;
    for (const DetectionFile& file : std::as_const(files_)) {
        // Counted first, because the count decides which state shows and appears in the filter
        // strip.
        shown += file.matchesFilter(filter_) ? 1 : 0;
    }
    // Five files of which none passes the mismatch filter give this state. An empty list shows the
    // empty state instead, even with a filter set.
    const bool noMatch = !files_.isEmpty() && shown == 0 && filter_ != DetectionFilterType::all;
    empty_->setHidden(!files_.isEmpty());
    noMatch_->setHidden(!noMatch);
    listed_->setHidden(files_.isEmpty() || noMatch);
    filterStrip_->setHidden(filter_ == DetectionFilterType::all);
    if (filter_ != DetectionFilterType::all) {
        filterLabel_->setText(tolvane::tr(QStringLiteral("convert.detect.current_filter"), QStringLiteral("当前筛选: {filter} ({count} 个文件)"),
                                          {{QStringLiteral("filter"), detectionFilterLabel(filter_)}, {QStringLiteral("count"), shown}}));
    }
    // Every listed file the filter shows keeps its tile, in the list's order.
    QList<DetectionFile> shownFiles;
    shownFiles.reserve(shown);
    for (const DetectionFile& file : std::as_const(files_)) {
        if (file.matchesFilter(filter_)) {
            shownFiles.append(file);
        }
    }
    tiles_->sync(shownFiles);
    // The selection is the page's: every tile tells whether it is the one.
    tiles_->refreshAll();
}

// The run calls this twice for each file. Replacing the one tile spares it from collecting and
// syncing the whole list every time, which is possible only when the filter lets every file
// through.
void FormatDetectionPage::refreshFile(qsizetype index)
{
    if (filter_ != DetectionFilterType::all || index < 0 || index >= files_.size()) {
        // What the filter shows may change with the file.
        refresh();
        return;
    }
    const DetectionFile& file = files_.at(index);
    tiles_->set(tiles_->rowOf(file.path), file);
    // The details were given the file as it was before, so they are set again when it is the one
    // that changed.
    if (selectedPath_ == file.path) {
        refreshSidePanel();
    }
    refreshBottomBar();
}

void FormatDetectionPage::refreshSidePanel()
{
    // Points into files_ for the length of this call only. A selected path that is no longer
    // listed leaves it null, and the panel behaves as if nothing were selected.
    const DetectionFile* selected = nullptr;
    for (const DetectionFile& file : std::as_const(files_)) {
        if (selectedPath_ == file.path) {
            selected = &file;
        }
    }
    if (selected) {
        details_->setFile(*selected);
    } else if (hasAnalyzed_) {
        // Counted over all files and not just the shown ones, so the numbers on the filter buttons
        // do not change with the filter.
        summary_->setSummary(DetectionSummary::fromFiles(files_), filter_);
    }
    details_->setHidden(selected == nullptr);
    summaryColumn_->setHidden(selected != nullptr || !hasAnalyzed_);
    // With no selection and no finished check the panel gives its width to the list.
    side_->setHidden(selected == nullptr && !hasAnalyzed_);
    // A page 800 wide would give 256, raised to 320; 1110 gives 355; 1200 would give 384, cut to
    // 380.
    side_->setFixedWidth(std::clamp(int(width() * kPanelFactor), kPanelMin, kPanelMax));
}

void FormatDetectionPage::refreshBottomBar()
{
    // Empty until a check has finished, so results kept from an earlier check are not counted in
    // the bar meanwhile.
    const std::optional<DetectionSummary> summary =
        hasAnalyzed_ ? std::optional<DetectionSummary>(DetectionSummary::fromFiles(files_)) : std::nullopt;
    fileCount_->setHidden(files_.isEmpty());
    fileCount_->setText(tolvane::tr(QStringLiteral("convert.batch.file_count"), QStringLiteral("{count} 个文件"), {{QStringLiteral("count"), files_.size()}}));
    // The summary is tested before it is read, as it may be empty; a count of zero hides its
    // label.
    const bool mismatch = !files_.isEmpty() && summary && summary->mismatch > 0;
    mismatchCount_->setHidden(!mismatch);
    if (mismatch) {
        mismatchCount_->setText(tolvane::tr(QStringLiteral("convert.detect.mismatch_count"), QStringLiteral("{count} 不匹配"), {{QStringLiteral("count"), summary->mismatch}}));
    }
    const bool unknown = !files_.isEmpty() && summary && summary->unknown > 0;
    unknownCount_->setHidden(!unknown);
    if (unknown) {
        unknownCount_->setText(tolvane::tr(QStringLiteral("convert.detect.unknown_count"), QStringLiteral("{count} 未知"), {{QStringLiteral("count"), summary->unknown}}));
    }
    reset_->setHidden(!hasAnalyzed_);
    const bool analyzing = run_->status().isBusy();
    const ToolRunTexts& texts = run_->texts();
    // The run keeps its words as they were given: in the language now in force, after a switch.
    setButtonLabel(start_, textInForce(analyzing ? texts.busy : texts.start));
    setButtonGlyph(start_, analyzing ? QStringLiteral("hourglass_top") : texts.glyph);
    // A finished check keeps the button off until it is reset or the list changes, both of which
    // clear hasAnalyzed_. During a run it stays off as well, showing the busy text.
    start_->setEnabled(!files_.isEmpty() && !analyzing && !hasAnalyzed_);
}

}  // namespace tolvane
