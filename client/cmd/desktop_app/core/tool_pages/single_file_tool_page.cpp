/*
 * Draws the page of a tool that makes one result from one file, and steers its run. A picked or
 * dropped file goes through selectFile, which sets the file fields and calls rebuild; rebuild
 * draws the whole body from those fields and the run's status. Starting asks prepareRun for a job,
 * changes of the run arrive in followRun, and its end arrives in endRun. A cancel comes from
 * cancelProcessing, or from cancelForDeparture when the page goes away. The page can be destroyed
 * during a wait, so coroutines here check a QPointer before they touch it again.
 */
#include "core/tool_pages/single_file_tool_page.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_run_progress.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("SingleFileTool"));
    return log;
}

// Names the file without its folder: /out/a_output.pdf is reported as "a_output.pdf".
QString completeMessage(const QString& path)
{
    return tr(QStringLiteral("tool_page.single_file.processing_complete"), QStringLiteral("处理完成！已保存到 {path}"),
              {{QStringLiteral("path"), QFileInfo(path).fileName()}});
}

// Words a step's own failure, a thrown error and the lack of a free name alike. A missing or blank
// message becomes the "unknown error" text, so a failure is never shown without a reason.
QString failedMessage(const std::optional<QString>& message)
{
    const QString reason = message && !message->trimmed().isEmpty()
                               ? *message
                               : t("tool_page.single_file.unknown_error", "未知错误");
    return tr(QStringLiteral("tool_page.single_file.processing_failed"), QStringLiteral("处理失败: {error}"), {{QStringLiteral("error"), reason}});
}

// Alpha runs from 0 to 255, so 20 is a wash of about 8 percent and 36 one of about 14. The colour
// is taken by value; the caller's stays opaque.
QString tint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return cssColor(color);
}

// Ignores the theme it is handed, so a label drawn with it keeps its colour when the theme
// changes. That is why such colours have to be listed in tintColours, which decides when to draw
// again.
ColorFn fixed(const QColor& color)
{
    return [color](const ThemeData&) { return color; };
}

QWidget* infoChip(const QString& glyph, const QString& label)
{
    auto* holder = new QWidget;
    auto* line = rowLayout(holder, {0, 0, 0, 0}, 4);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    line->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return holder;
}

}  // namespace

// The order matters: the run reads the action label from config_, the bar needs the run, and
// rebuild needs both body_ and run_. The run is a child of the page and is deleted with it.
SingleFileToolPage::SingleFileToolPage(SingleFileToolConfig config, AppFeedbackNotifier& feedback,
                                       std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                       QWidget* parent)
    : QWidget(parent), config_(std::move(config)), feedback_(feedback), picker_(std::move(picker)),
      onBack_(std::move(onBack))
{
    setObjectName(QStringLiteral("single_file_tool_page"));
    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    body_ = columnLayout(content, {24, 24, 24, 24}, 16);
    scroll->setWidget(content);
    // Whether the tool has a cancel hook settles both the wording of the cancel button and the
    // cancel mode. The two conditions must stay the same, or the button would promise something
    // other than what the run does.
    run_ = new ToolRun<SingleFileRunResult>(
        {.texts = {.start = effectiveActionLabel(),
                   .busy = t("tool_page.single_file.processing", "正在处理..."),
                   .glyph = QStringLiteral("play_arrow"),
                   .busyGlyph = QStringLiteral("hourglass_top"),
                   .cancel = config_.onCancel ? t("tool_page.single_file.cancel", "取消")
                                              : t("tool_page.single_file.cancel_waiting", "取消等待"),
                   .progress = t("tool_page.single_file.processing", "正在处理..."),
                   .noFreeName = failedMessage(t("tool_page.single_file.no_free_output_name", "无法生成不覆盖已有文件的输出路径"))},
         .cancel = config_.onCancel ? ToolRunCancel::cooperative : ToolRunCancel::abandon,
         .prepare = [this] { return prepareRun(); },
         .failureOf = [](const SingleFileRunResult& result) {
             // An empty optional means success. A failed result always yields a text, even without
             // a message of its own, so it cannot be mistaken for a success.
             return result.success ? std::nullopt : std::optional<QString>(failedMessage(result.message));
         },
         .thrownText = [](const QString& reason) { return failedMessage(reason); },
         .onEnd = [this](const ToolRunState<SingleFileRunResult>& state) { endRun(state); }},
        this);
    connect(run_, &NotifierBase::changed, this, [this] { followRun(); });
    // The cancel goes through the page, which also runs the tool's own cancel hook.
    auto* bar = new ToolRunBar({.key = QStringLiteral("tool_page_run_button"),
                                .run = run_,
                                .margins = QMargins{24, 8, 24, 16},
                                .buttonHeight = 52,
                                .cancel = {{.key = QStringLiteral("single_file_cancel"),
                                            .glyph = QStringLiteral("close"),
                                            .onCancel = [this] { launchGuarded(cancelProcessing()); }}}});
    frame_ = new ToolPageFrame({.title = config_.title,
                                .subtitle = QString(),
                                .glyph = config_.glyph,
                                .content = scroll,
                                .bottomBar = bar,
                                .onBack = [this] { leave(); }});
    // The action sits in the frame's app bar, outside the body, so rebuild only shows or hides it.
    reselect_ = addAppBarAction(*frame_, t("tool_page.single_file.reselect", "重新选择"), QStringLiteral("refresh"),
                                MCPDebugKeys::documentToolAction(config_.toolId, QStringLiteral("reselect")),
                                [this] { clearFile(); });
    frame_->backButton()->setToolTip(t("tool_page.single_file.back", "返回"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(frame_);
    // Draws the first view, without a file, and records the tints that the theme watcher below
    // compares with.
    rebuild();
    // The tinted parts hold their colours in style sheets and fixed glyph colours: a theme that
    // tints them otherwise draws them anew.
    watchTheme(this, [this] {
        // When the three tints are unchanged the body is left alone, which also spares the options
        // view from being built again.
        if (tintColours() != drawnTints_) {
            rebuild();
        }
    });
}

SingleFileToolPage::~SingleFileToolPage()
{
    // Does nothing after leave(), which has already set departed_. The run can still be read here,
    // because child objects are deleted later, in the base class destructor.
    cancelForDeparture();
}

QString SingleFileToolPage::effectiveActionLabel() const
{
    // A label of spaces only counts as missing; any other label is used as given, untrimmed.
    return config_.actionLabel.trimmed().isEmpty() ? t("tool_page.single_file.start_processing", "开始处理")
                                                   : config_.actionLabel;
}

QColor SingleFileToolPage::accent() const
{
    return config_.themeColor.value_or(themeOf(this).colorScheme.primary);
}

// Has to cover each theme colour that goes into tint() or fixed(). One left out would stay in its
// old shade after a theme change, because the watcher would see no difference.
QList<QColor> SingleFileToolPage::tintColours() const
{
    const StatusVisualTheme visual = statusVisualOf(themeOf(this));
    return {accent(), visual.success, visual.error};
}

QCoro::Task<void> SingleFileToolPage::pickFile()
{
    QPointer<SingleFileToolPage> self(this);
    auto picking = picker_->pickFiles(config_.allowedExtensions, false, this);
    const QStringList files = co_await std::move(picking);
    // An empty list leaves the page as it was, with any earlier file and result still shown.
    if (!self || files.isEmpty()) {
        co_return;
    }
    // The picked file takes the same way as a dropped one, so the tool's refusal check applies to
    // both.
    auto selecting = selectFile(files.first());
    co_await std::move(selecting);
}

// The path is taken by value: the coroutine goes on after its caller has returned, when a
// reference into the caller's list could be dead.
QCoro::Task<void> SingleFileToolPage::selectFile(QString path)
{
    QPointer<SingleFileToolPage> self(this);
    if (config_.refusalOf) {
        auto checking = config_.refusalOf(path);
        const std::optional<QString> refusal = co_await std::move(checking);
        if (!self) {
            co_return;
        }
        // Leaves before any field is written, so a refusal needs nothing undone.
        if (refusal) {
            feedback_.warning(*refusal);
            co_return;
        }
    }
    // The size is read on a worker because a slow or remote disk could hold up the interface. The
    // lambda captures the path and not the page, so it may finish after the page is gone. A file
    // that does not exist gives 0.
    auto sizing = runOnWorker([path] { return QFileInfo(path).size(); });
    const qint64 size = co_await std::move(sizing);
    if (!self) {
        co_return;
    }
    // The three fields are written together after the last wait, so no redraw sees a new path with
    // an old name or size. outputDir_ is kept, unlike in clearFile.
    filePath_ = path;
    fileName_ = QFileInfo(path).fileName();
    fileSize_ = size;
    // The reset comes before the redraw so that the previous file's result card is not drawn under
    // the new file. rebuild is called directly because followRun does nothing when the status was
    // idle and stays idle.
    run_->reset();
    rebuild();
}

void SingleFileToolPage::clearFile()
{
    // While a run is busy its file stays on the page; the run has to end or be cancelled first.
    if (isProcessing()) {
        return;
    }
    filePath_.reset();
    fileName_.reset();
    fileSize_.reset();
    // The chosen folder is dropped too, so the next file's output is again proposed beside that
    // file.
    outputDir_.reset();
    run_->reset();
    rebuild();
}

QCoro::Task<void> SingleFileToolPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        // The output row reads the folder only when it is built, hence the redraw. A folder chosen
        // during a run counts from the next one, as prepareRun has already fixed the path for the
        // current job.
        outputDir_ = folder;
        rebuild();
    });
}

SingleFileStatus SingleFileToolPage::status() const
{
    // A cancelled run counts as idle, so the same file can be started again and no result card
    // appears. Phases not named here count as processing, and so would a newly added one.
    switch (run_->status().phase) {
    case ToolRunPhase::done: return SingleFileStatus::completed;
    case ToolRunPhase::failed: return SingleFileStatus::failed;
    case ToolRunPhase::idle:
    case ToolRunPhase::cancelled: return SingleFileStatus::idle;
    default: return SingleFileStatus::processing;
    }
}

std::optional<QString> SingleFileToolPage::resultMessage() const
{
    switch (status()) {
    // Reading the result without a check relies on status(): completed comes only from the done
    // phase. Keep that mapping if the phases change.
    case SingleFileStatus::completed: return completeMessage(run_->result()->outputPath);
    case SingleFileStatus::failed: return run_->status().failure;
    default: return std::nullopt;
    }
}

std::optional<QString> SingleFileToolPage::outputPath() const
{
    // Gives the path the step reported, which can differ from the proposed one, and nothing for a
    // failed, cancelled or running job.
    if (status() != SingleFileStatus::completed) {
        return std::nullopt;
    }
    return run_->result()->outputPath;
}

std::optional<ToolRunJob<SingleFileRunResult>> SingleFileToolPage::prepareRun()
{
    // Without a file there is no job, and startRun reports false.
    if (!filePath_) {
        return std::nullopt;
    }
    const QString input = *filePath_;
    // The steps are copies: they outlive a page that is left while they run.
    return ToolRunJob<SingleFileRunResult>{
        .wantedOutput = [wanted = proposedOutputPath(config_, input, outputDir_)](const QString&) { return wanted; },
        .inputs = {input},
        .work = [withProgress = config_.onProcessWithProgress, plain = config_.onProcess,
                 input](ToolRunContext run) -> QCoro::Task<SingleFileRunResult> {
            // The step with progress wins if a tool has set both. The run is put at 0 before the
            // step starts, ahead of its first report.
            if (withProgress) {
                run.setProgress(0.0);
                // run.output() is the name the run settled on, not the proposal. The callback
                // holds its own copy of the run context, since the step may call it long after
                // this lambda has returned. Values are clamped, so 1.2 is passed on as 1.0 and
                // -0.1 as 0.0.
                return withProgress(input, run.output(), [run](double value) { run.setProgress(std::clamp(value, 0.0, 1.0)); });
            }
            if (plain) {
                return plain(input, run.output());
            }
            // With neither step set, the run ends in a default result whose success is false, so
            // the page shows the unknown error text instead of calling an empty function. The
            // lambda captures nothing, so its coroutine does not depend on the temporary closure.
            return []() -> QCoro::Task<SingleFileRunResult> { co_return SingleFileRunResult{}; }();
        },
    };
}

void SingleFileToolPage::endRun(const ToolRunState<SingleFileRunResult>& state)
{
    // Only a cancelled run gets a notice here; a finished or failed one is shown by the result
    // card.
    if (state.status.phase != ToolRunPhase::cancelled) {
        return;
    }
    // Without a hook nothing has told the step to stop, so the notice warns that work may go on in
    // the background.
    if (config_.onCancel) {
        feedback_.info(t("media.recognition.cancelled", "已取消"));
    } else {
        feedback_.warning(t("tool_page.single_file.cancel_waiting_notice", "已取消等待，后台处理可能仍会继续"));
    }
}

void SingleFileToolPage::followRun()
{
    const SingleFileStatus now = status();
    // Progress from 0.2 to 0.3 leaves the status at processing, so nothing is rebuilt. shown_ is
    // set before rebuild, so a change signalled during the rebuild finds no difference and does
    // not start another.
    if (now != shown_) {
        shown_ = now;
        rebuild();
    }
}

QCoro::Task<void> SingleFileToolPage::cancelProcessing()
{
    // Stops a second press while a hooked run is already cancelling, so the hook runs once for a
    // run.
    if (!run_->status().cancellable) {
        co_return;
    }
    QPointer<SingleFileToolPage> self(this);
    // The run is marked cancelled before the hook is called. A step that the hook makes fail then
    // ends as cancelled and not as an error.
    run_->cancel();
    if (!config_.onCancel) {
        co_return;
    }
    try {
        // The hook runs from a copy: a page left meanwhile takes its config, and with it the
        // hook's captures, while the hook is still under way.
        const auto hook = config_.onCancel;
        auto cancelling = hook();
        co_await std::move(cancelling);
    } catch (...) {
        // The notifier is reached through the page, so an error of the hook is shown only while
        // the page still exists.
        if (self) {
            self->feedback_.error(publicErrorMessage(std::current_exception()));
        }
    }
}

// The cancel comes first because onBack_ may destroy the page; no member is touched after that
// call.
void SingleFileToolPage::leave()
{
    cancelForDeparture();
    if (onBack_) {
        onBack_();
    }
}

void SingleFileToolPage::cancelForDeparture()
{
    // Both leave() and the destructor come here, and the flag keeps the hook from running for each
    // of them.
    if (departed_) {
        return;
    }
    departed_ = true;
    // A hooked run that is already cancelling has had its hook.
    if (!run_->status().cancellable || !config_.onCancel) {
        // A run without a hook needs nothing here: its step works on copies and can finish without
        // the page.
        return;
    }
    // Copied because config_ goes away with the page while the hook may still be waiting.
    auto hook = config_.onCancel;
    launchGuarded([hook]() -> QCoro::Task<void> {
        try {
            auto cancelling = hook();
            co_await std::move(cancelling);
        } catch (...) {
            // The page is going away, so a failure of the hook is logged and not shown to the
            // user.
            logger().w(QStringLiteral("离开页面时取消处理失败"), {.error = LogError(std::current_exception())});
        }
    });
}

// Replaces the whole body, so a widget made here lasts only until the next call and no pointer to
// it should be kept. Anything that must survive, such as option values, has to live outside the
// widgets.
void SingleFileToolPage::rebuild()
{
    // Recorded at every draw, so the theme watcher compares with what is really on screen.
    drawnTints_ = tintColours();
    clearLayout(body_);
    body_->addWidget(buildFeatureHeader());
    if (!filePath_) {
        body_->addWidget(new ToolFileInput({.look = ToolFileInput::Look::accentCard,
                                            .accent = accent(),
                                            .title = t("tool_page.single_file.select_file", "选择文件"),
                                            .subtitle = t("tool_page.single_file.click_or_drop_file", "点击选择或拖放文件到此处"),
                                            .glyph = config_.glyph,
                                            .onPickFiles = [this] { launchGuarded(pickFile()); },
                                            .takesFolders = false,
                                            .acceptedTypes = config_.allowedExtensions,
                                            .onFilesDropped =
                                                [this](const QStringList& paths) {
                                                    // Of several dropped files only the first is used.
                                                    if (!paths.isEmpty()) {
                                                        launchGuarded(selectFile(paths.first()));
                                                    }
                                                }}));
    } else {
        body_->addWidget(buildFileInfoCard());
        body_->addWidget(buildOutputDirRow());
        if (config_.optionsBuilder) {
            // The builder may return null, and then the page has no options part. It gets the
            // input path, so the options can depend on the file.
            if (QWidget* options = config_.optionsBuilder(*filePath_)) {
                body_->addWidget(options);
            }
        }
        if (isProcessing()) {
            body_->addWidget(new ToolRunProgressBlock(percentAtEndProgressStyle(), *run_));
        }
        // Never shown together with the progress block: a message exists only for a completed or
        // failed run.
        if (resultMessage()) {
            body_->addWidget(buildResultCard());
        }
    }
    // Takes up the spare height, so the parts stay at the top of a tall window.
    body_->addStretch(1);
    if (reselect_) {
        reselect_->setVisible(filePath_.has_value());
    }
    // The start bar lies outside the body and is not rebuilt, so it learns through the run whether
    // there is a file to start with.
    run_->setReady(filePath_.has_value());
}

QWidget* SingleFileToolPage::buildFeatureHeader()
{
    const QColor color = accent();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("single_file_header"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the rounding off the child widgets. It must match
    // the object name set above, or the header loses its tint; the other tinted parts below follow
    // the same rule.
    header->setStyleSheet(QStringLiteral("#single_file_header { background: %1; border-radius: 16px; }").arg(tint(color, 20)));
    auto* row = rowLayout(header, {20, 20, 20, 20}, 16);
    auto* icon = new QWidget;
    icon->setObjectName(QStringLiteral("single_file_header_icon"));
    icon->setFixedSize(56, 56);
    icon->setStyleSheet(QStringLiteral("#single_file_header_icon { background: %1; border-radius: 12px; }").arg(tint(color, 36)));
    auto* iconBox = rowLayout(icon, {0, 0, 0, 0});
    iconBox->addWidget(glyphLabel(config_.glyph, 30, fixed(color)), 0, Qt::AlignCenter);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = columnLayout(6);
    texts->addWidget(themedElidedLabel(config_.title, 2, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
    texts->addWidget(themedElidedLabel(config_.description, 3, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    row->addLayout(texts, 1);
    return header;
}

QWidget* SingleFileToolPage::buildFileInfoCard()
{
    const QColor color = accent();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("single_file_file_card"));
    auto* row = rowLayout(card, {0, 0, 0, 0}, 16);
    auto* icon = new QWidget;
    icon->setObjectName(QStringLiteral("single_file_file_icon"));
    icon->setFixedSize(56, 56);
    icon->setStyleSheet(QStringLiteral("#single_file_file_icon { background: %1; border-radius: 12px; }").arg(tint(color, 26)));
    auto* iconBox = rowLayout(icon, {0, 0, 0, 0});
    iconBox->addWidget(glyphLabel(singleFileIconGlyph(config_.allowedExtensions), 32, fixed(color)), 0, Qt::AlignCenter);
    row->addWidget(icon);
    auto* text = columnLayout(6);
    // A page 500 pixels wide allows four lines for the name, one of 600 allows two; a width of 0
    // counts as wide. The width is read at build time, so resizing alone does not change the limit
    // until the next rebuild.
    text->addWidget(themedElidedLabel(fileName_.value_or(QString()), width() > 0 && width() < 600 ? 4 : 2,
                                      styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    auto* chips = rowLayout(16);
    chips->addWidget(infoChip(QStringLiteral("insert_drive_file"), formatSingleFileSize(fileSize_)));
    // A fixed text, not worked out from a time, so it stays the same for as long as the file is
    // shown.
    chips->addWidget(infoChip(QStringLiteral("schedule"), t("tool_page.single_file.just_selected", "刚刚选择")));
    chips->addStretch(1);
    text->addLayout(chips);
    row->addLayout(text, 1);
    row->addWidget(buildStatusIndicator(), 0, Qt::AlignVCenter);
    return card;
}

// Starts from the ready look and lets the status override it. Idle changes nothing, so a cancelled
// run reads as ready again, and completed keeps the check mark but takes the success colour.
QWidget* SingleFileToolPage::buildStatusIndicator()
{
    const StatusVisualTheme visual = statusVisualOf(themeOf(this));
    QString glyph = QStringLiteral("check_circle");
    QString label = t("tool_page.single_file.ready", "准备就绪");
    QColor color = accent();
    switch (status()) {
    case SingleFileStatus::idle: break;
    case SingleFileStatus::processing:
        glyph = QStringLiteral("hourglass_top");
        label = t("tool_page.single_file.processing", "正在处理...");
        break;
    case SingleFileStatus::completed:
        label = t("tool_page.single_file.completed", "已完成");
        color = visual.success;
        break;
    case SingleFileStatus::failed:
        glyph = QStringLiteral("error");
        label = t("tool_page.single_file.failed", "失败");
        color = visual.error;
        break;
    }
    auto* pill = new QWidget;
    pill->setObjectName(QStringLiteral("single_file_status"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("#single_file_status { background: %1; border-radius: 14px; }").arg(tint(color, 28)));
    auto* line = rowLayout(pill, {10, 4, 12, 4}, 4);
    line->addWidget(glyphLabel(glyph, 16, fixed(color)));
    line->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, fixed(color))));
    return pill;
}

// Needs a file when no folder was chosen, since it then reads filePath_ unchecked; rebuild calls
// it only in the branch that has one.
QWidget* SingleFileToolPage::buildOutputDirRow()
{
    // Without a folder of its own the output goes beside the input, and the row says where.
    const QString shown = outputDir_ ? *outputDir_ : QFileInfo(*filePath_).absolutePath();
    OutputLocationRow::Params folder{
        .key = QStringLiteral("single_file_output_folder"),
        .chosenCaption = t("tool_page.single_file.output_dir", "输出目录"),
        .chosenName = shown,
        .nameLines = width() > 0 && width() < 600 ? 4 : 2,
        .onPick = [this] { launchGuarded(pickOutputDir()); },
        .pickButtonText = outputDir_ ? t("tool_page.single_file.change", "更改") : t("tool_page.single_file.select", "选择"),
        .pickButtonKey = MCPDebugKeys::documentToolAction(config_.toolId, QStringLiteral("output_dir")),
    };
    folder.look.chosenGlyph = QStringLiteral("folder");
    folder.look.chosenBorder = false;
    return new OutputLocationRow(std::move(folder), this);
}

QWidget* SingleFileToolPage::buildResultCard()
{
    const bool completed = status() == SingleFileStatus::completed;
    // The values go in by position, so they must follow the order of the struct's fields. The
    // empty callbacks are filled in below.
    FileResult params{completed, resultMessage().value_or(QString()), QString(), {}, {}, {}};
    // A failed run has no output to open, so its card gets neither of the two actions.
    if (completed) {
        params.onOpenFile = [this] { openOutputPath(); };
        params.onOpenFolder = [this] { revealOutputPath(); };
    }
    QPointer<SingleFileToolPage> self(this);
    // Closing resets the run and keeps the file: the status returns to idle and followRun redraws
    // the page without the card, ready for another start.
    params.onClose = [self] {
        if (self) {
            self->run_->reset();
        }
    };
    // Its result's parts carry the names the automation of the document and video tools finds.
    params.keys = {.message = QStringLiteral("single_file_result_message"),
                   .detail = QStringLiteral("single_file_result_detail"),
                   .close = QStringLiteral("single_file_result_close"),
                   .open = QStringLiteral("single_file_result_open"),
                   .folder = QStringLiteral("single_file_result_folder")};
    auto* card = fileResultCard(std::move(params));
    card->setObjectName(QStringLiteral("single_file_result_card"));
    return card;
}

// Does nothing unless the last run completed, because outputPath() is empty otherwise.
void SingleFileToolPage::revealOutputPath()
{
    if (const std::optional<QString> path = outputPath()) {
        launchGuarded(FileUtilsService::instance().revealInExplorer(*path));
    }
}

void SingleFileToolPage::openOutputPath()
{
    const std::optional<QString> path = outputPath();
    if (!path) {
        return;
    }
    // A step may report a folder as its output; that is shown in the file manager instead of being
    // opened as a file.
    if (QFileInfo(*path).isDir()) {
        revealOutputPath();
    } else {
        launchGuarded(FileUtilsService::instance().openFile(*path));
    }
}

}  // namespace tolvane
