/*
 * Takes one file through a node agent call and draws the page from the state that leaves. A picked
 * or dropped path goes through load() to selectFile(), which forgets the last outcome and rebuilds
 * the page. Starting the run calls prepareRun(), which copies what the job needs; the end comes
 * back through shownEnd() for the card and endRun() for feedback. The chosen file, the folder and
 * the run's phase are the shared state, and the column is drawn anew from them. Nothing is drawn
 * until init() has run.
 */
#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_progress.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_progress_style.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/output_cards.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* headerCard(const QString& glyph, const QString& title, const QString& description)
{
    auto* card = new ConvertHeaderCard(glyph, title, 4);
    card->setObjectName(QStringLiteral("convert_header_card"));
    auto* line = themedLabel(description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Wrapping lets a long translation grow downwards instead of forcing the card wider.
    line->setWordWrap(true);
    card->addLine(line);
    return card;
}

}  // namespace

// Builds only the empty skeleton. The settings come from the pure virtual settingsSections(),
// which cannot reach a subclass while this constructor runs, so filling the page is left to
// init().
NodeAgentConvertPage::NodeAgentConvertPage(NodeAgentPageSpec spec, AppFeedbackNotifier& feedback,
                                           std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(spec_.key + QStringLiteral("_page"));
    // runSpec() copies the labels out of spec_ here, so the spec must be complete when it is
    // passed in.
    run_ = new ToolRun<NodeAgentRunEnd>(runSpec(), this);
    // There is no file yet; forgetOutcome() makes the run ready once one is chosen.
    run_->setReady(false);
    connect(run_, &NotifierBase::changed, this, [this] {
        // The work column shows the ready card, the progress or the outcome by phase; the bar,
        // the progress block and the card follow the run by themselves between phases.
        if (run_->status().phase != shownPhase_) {
            // This also stores the new phase in shownPhase_, so further changes within the same
            // phase, such as progress, do not rebuild the column.
            rebuildMain();
        }
    });
    // Asked when the page opens, so a node agent that came up since shows no stale banner.
    available_ = spec_.channelAvailable && spec_.channelAvailable();

    work_ = new ToolWorkScroll;
    auto* holder = new QWidget;
    // Kept so that refreshSettings() can refill the sections without replacing the panel around
    // them.
    settings_ = columnLayout(holder, {0, 0, 0, 0}, 16);
    // Reads spec_ rather than the parameter, which has been moved from. The bottom bar is null
    // until rebuildBottomBar() sets it.
    layout_ = new ToolPageFrame({.title = spec_.title,
                                 .subtitle = QString(),
                                 .glyph = spec_.glyph,
                                 .content = work_,
                                 .settingsPanel = new ToolSettingsPanel(spec_.settingsTitle, {holder}),
                                 .bottomBar = nullptr,
                                 .onBack = std::move(onBack)});
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(layout_);
}

// Must be called from the subclass constructor, when its own settingsSections() is the one reached
// and the fields that it reads exist.
void NodeAgentConvertPage::init()
{
    refreshSettings();
    rebuild();
}

// failureOf and thrownText hold copies of their texts; the other callbacks hold the page, which is
// the run's parent.
ToolRunSpec<NodeAgentRunEnd> NodeAgentConvertPage::runSpec()
{
    return {.texts = {.start = spec_.startLabel,
                      .busy = spec_.busyLabel,
                      .glyph = spec_.startGlyph,
                      .progress = spec_.progressText,
                      .noFreeName = tolvane::tr(QStringLiteral("feedback.output_exists"), QStringLiteral("输出文件已存在"))},
            .prepare = [this] { return prepareRun(); },
            .failureOf = [fallback = spec_.failureFallback](const NodeAgentRunEnd& end) -> std::optional<QString> {
                if (end.reply.success) {
                    return std::nullopt;
                }
                // The fallback covers only a missing error; an error that is present is used as it
                // is, even when its text is empty.
                return end.reply.error.value_or(fallback);
            },
            .thrownText =
                [key = spec_.thrownKey, fallback = spec_.thrownDefault](const QString& reason) {
                    // With the default "转换失败: {error}" and the reason "timeout", the text reads
                    // "转换失败: timeout" if the table lacks the key.
                    return tolvane::tr(key, fallback, {{QStringLiteral("error"), reason}});
                },
            .shown = [this](const ToolRunState<NodeAgentRunEnd>& state) { return shownEnd(state); },
            .onEnd = [this](const ToolRunState<NodeAgentRunEnd>& state) { endRun(state); }};
}

// Gives the job, or nothing when no run may start. All the job needs is copied out of the page
// here, so choosing another file or changing a setting later does not alter a run under way.
std::optional<ToolRunJob<NodeAgentRunEnd>> NodeAgentConvertPage::prepareRun()
{
    if (!selectedFile_) {
        return std::nullopt;
    }
    // Asked again at each start, because available_ only holds the answer from opening. A spec
    // without channelAvailable counts as having no channel.
    if (!spec_.channelAvailable || !spec_.channelAvailable()) {
        if (spec_.offlineWarns) {
            feedback_.warning(spec_.offlineText);
        } else {
            run_->refuse(spec_.offlineText);
        }
        return std::nullopt;
    }
    const QString input = *selectedFile_;
    // Measured before the call goes out, so the figure is the input as it stood at the start.
    // Pages that measured on choosing get none here and use inputSize_ later.
    const std::optional<qint64> measured = spec_.measureInputOnStart ? existingFileSize(input) : std::nullopt;
    const double progress = spec_.progress;
    const bool emptyReplyUsesRequestedPath = spec_.emptyReplyUsesRequestedPath;
    // The wanted path is worked out once, while the job is built, so the lambda gives the same
    // answer whatever name it is handed.
    return ToolRunJob<NodeAgentRunEnd>{
        .wantedOutput = [wanted = wantedOutputPath(input, effectiveOutputDir())](const QString&) { return wanted; },
        .inputs = {input},
        .work = [call = call(), input, measured, progress, emptyReplyUsesRequestedPath](ToolRunContext run)
            -> QCoro::Task<NodeAgentRunEnd> {
            // What is read after the wait is copied into the coroutine first.
            const std::optional<qint64> inputSize = measured;
            // A coroutine lambda reads its captures through the closure object, which may be gone
            // after a wait, while a local lives in the coroutine's own frame.
            const bool requestedWhenEmpty = emptyReplyUsesRequestedPath;
            // A spec value of 0.8 shows as that fraction; the default of -1, like 0, shows none.
            run.setProgress(progress > 0 ? std::optional<double>(progress) : std::nullopt);
            // The call gets run.output(), the name made free, which can differ from the wanted
            // path. The captures call and input are used here, ahead of the wait.
            auto sending = call(input, run.output());
            // Awaited in a statement of its own: GCC 12 mishandles a co_await inside a braced initialiser.
            NodeAgentReply reply = co_await std::move(sending);
            NodeAgentRunEnd end{.reply = std::move(reply), .inputSize = inputSize};
            if (end.reply.success) {
                // With an empty reply and no use of the requested path, written stays empty and
                // existingFileSize() then gives no size. A failed reply skips this block, leaving
                // both unset.
                end.written = end.reply.outputFile.isEmpty() && requestedWhenEmpty ? run.output() : end.reply.outputFile;
                end.outputSize = existingFileSize(end.written);
            }
            co_return end;
        }};
}

std::optional<ToolResultContent> NodeAgentConvertPage::shownEnd(const ToolRunState<NodeAgentRunEnd>& state) const
{
    // Without a result there are no sizes and no path, so the content rests on the status alone.
    if (!state.result) {
        return convertRunEndContent(state.status, {}, std::nullopt);
    }
    return convertRunEndContent(state.status,
                                {.message = successText(),
                                 .originalSize = spec_.measureInputOnStart ? state.result->inputSize : inputSize_,
                                 .resultSize = state.result->outputSize},
                                state.result->written);
}

void NodeAgentConvertPage::endRun(const ToolRunState<NodeAgentRunEnd>& state)
{
    // Stored ahead of the announce check, so inputSize() is also right on pages that give no
    // feedback. The result is read only in the done phase.
    if (state.status.phase == ToolRunPhase::done && spec_.measureInputOnStart) {
        inputSize_ = state.result->inputSize;
    }
    if (!spec_.announce) {
        return;
    }
    if (state.status.phase == ToolRunPhase::failed) {
        feedback_.error(state.status.failure);
    } else if (state.status.phase == ToolRunPhase::done) {
        // A success without a feedback text passes silently; the outcome card still shows it.
        if (const std::optional<QString> text = successFeedback()) {
            feedback_.success(*text);
        }
    }
}

QString NodeAgentConvertPage::successText() const
{
    return tolvane::tr(spec_.successKey, spec_.successDefault);
}

std::optional<QString> NodeAgentConvertPage::successFeedback() const
{
    // The default text decides, not the key, because the key is shared with the outcome card and
    // is set even when no feedback is wanted.
    if (spec_.successFeedbackDefault.isEmpty()) {
        return std::nullopt;
    }
    return tolvane::tr(spec_.successKey, spec_.successFeedbackDefault);
}

// None unless the run is done. The path can still be an empty string, when the reply named no file
// and the page does not fall back to the requested one.
std::optional<QString> NodeAgentConvertPage::outputPath() const
{
    return succeeded() ? std::optional<QString>(run_->result()->written) : std::nullopt;
}

std::optional<qint64> NodeAgentConvertPage::outputSize() const
{
    return succeeded() ? run_->result()->outputSize : std::nullopt;
}

std::optional<QString> NodeAgentConvertPage::errorMessage() const
{
    return run_->status().phase == ToolRunPhase::failed ? std::optional<QString>(run_->status().failure) : std::nullopt;
}

// For /a/b/clip.mp4 and no chosen folder this is /a/b; with neither a file nor a folder it is
// empty.
QString NodeAgentConvertPage::effectiveOutputDir() const
{
    if (outputDir_) {
        return *outputDir_;
    }
    return selectedFile_ ? QFileInfo(*selectedFile_).path() : QString();
}

QCoro::Task<void> NodeAgentConvertPage::pickFile()
{
    // The page can be destroyed while the dialog is open, so no member may be touched after the
    // wait until this pointer has been checked.
    QPointer<NodeAgentConvertPage> self(this);
    auto asking = picker_->pickFiles(spec_.extensions, false, this);
    const QStringList picked = co_await std::move(asking);
    // An empty list, as from a cancelled dialog, leaves the earlier choice and its outcome alone.
    if (!self || picked.isEmpty()) {
        co_return;
    }
    co_await load(picked.first());
}

// Joins the picker's path at load(), so a page that overrides load() covers both ways of choosing
// a file.
QCoro::Task<void> NodeAgentConvertPage::handleDroppedFile(QString path)
{
    co_await load(std::move(path));
}

QCoro::Task<void> NodeAgentConvertPage::load(QString path)
{
    // Pages that measure at the start pass no size, and selectFile() ignores it for them.
    selectFile(path, spec_.measureInputOnStart ? std::nullopt : existingFileSize(path));
    co_return;
}

// Call it after selectedFile_ has been set or cleared, since readiness is read from it.
void NodeAgentConvertPage::forgetOutcome()
{
    run_->reset();
    run_->setReady(selectedFile_.has_value());
}

void NodeAgentConvertPage::selectFile(const QString& path, std::optional<qint64> size)
{
    selectedFile_ = path;
    if (!spec_.measureInputOnStart) {
        inputSize_ = size;
    }
    // Only the first file sets the folder. After /a/x.svg, choosing /b/y.svg still writes to /a
    // until a folder is picked or the file is cleared.
    if (!outputDir_) {
        outputDir_ = QFileInfo(path).path();
    }
    forgetOutcome();
    // With the folder card in the main column, rebuild() below redraws it; otherwise it may stand
    // in the settings, which need their own refresh.
    if (!spec_.outputDirInMain) {
        refreshSettings();
    }
    rebuild();
}

void NodeAgentConvertPage::clearFile()
{
    selectedFile_.reset();
    inputSize_.reset();
    // A folder picked by hand is dropped as well, so the next file brings its own.
    outputDir_.reset();
    forgetOutcome();
    if (!spec_.outputDirInMain) {
        refreshSettings();
    }
    rebuild();
}

bool NodeAgentConvertPage::startConvert()
{
    return run_->start();
}

QCoro::Task<void> NodeAgentConvertPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        // An empty folder means nothing was picked, so the earlier one stays.
        if (folder.isEmpty()) {
            return;
        }
        outputDir_ = folder;
        if (!spec_.outputDirInMain) {
            refreshSettings();
        }
        // Redraws without forgetOutcome(): a new folder keeps the outcome on show, since that
        // belongs to the input.
        rebuild();
    });
}

// The card shows the folder as it is at this call, so a change of folder needs a new card.
QWidget* NodeAgentConvertPage::outputDirectoryCard()
{
    auto* card = outputDirectoryRow(effectiveOutputDir(), [this] { launchGuarded(pickOutputDir()); },
                                    t("convert_tools.change", "更改"), spec_.key + QStringLiteral("_output_dir"));
    return card;
}

void NodeAgentConvertPage::refreshSettings()
{
    // Cleared first, or the old sections would stand beside the new ones. settingsSections() is
    // asked anew each time, so the sections show the present values.
    clearLayout(settings_);
    for (QWidget* section : settingsSections()) {
        settings_->addWidget(section);
    }
}

void NodeAgentConvertPage::rebuild()
{
    rebuildMain();
    rebuildBottomBar();
}

// Draws the whole column from the present state instead of patching the old one, so it can be
// called after any change.
void NodeAgentConvertPage::rebuildMain()
{
    const ToolRunStatus& status = run_->status();
    // Recorded here so that the changed handler compares against what is really drawn.
    shownPhase_ = status.phase;
    auto* column = new ToolWorkColumn(false);
    // The answer from opening decides, so this banner stays even if the channel comes up later,
    // while prepareRun() asks afresh.
    if (!available_) {
        ConvertOutcome banner;
        banner.success = false;
        banner.message = spec_.unavailableText;
        auto* card = convertResultCard(banner);
        card->setObjectName(spec_.key + QStringLiteral("_unavailable"));
        column->addSection(card);
    }
    column->addSection(headerCard(spec_.glyph, spec_.title, spec_.description));

    ToolFileInput::Options drop;
    drop.chosenPath = selectedFile_;
    drop.acceptedTypes = spec_.extensions;
    drop.glyph = spec_.dropGlyph;
    drop.title = spec_.dropTitle;
    drop.subtitle = spec_.dropSubtitle;
    drop.onPickFiles = [this] { launchGuarded(pickFile()); };
    if (selectedFile_) {
        // Set only with a file chosen, so an empty drop zone has nothing to clear.
        drop.onClear = [this] { clearFile(); };
    }
    drop.key = spec_.key + QStringLiteral("_pick_file");
    column->addSection(ToolFileInput::forOneFile(convertInputOptions(drop, spec_.imagePreview, feedback_),
                                                 [this](const QString& path) { launchGuarded(handleDroppedFile(path)); }));

    if (selectedFile_ && spec_.outputDirInMain) {
        column->addSection(outputDirectoryCard());
    }
    // The ready card goes when a run leaves idle and returns once forgetOutcome() has reset the
    // run.
    if (selectedFile_ && status.phase == ToolRunPhase::idle) {
        if (QWidget* ready = readyCard()) {
            column->addSection(ready);
        }
    }
    if (status.isBusy()) {
        column->addSection(new ToolRunProgressBlock(convertProgressStyle(), *run_, convertKeys()));
    }
    // The outcome card keeps the gap of every other card here, not the closer gap of a result.
    if (run_->shownEnd()) {
        auto* card = new ToolResultCard(convertResultStyle(), *run_, convertKeys());
        card->setObjectName(spec_.key + QStringLiteral("_result"));
        column->addSection(card);
    }
    // Handed over last, when all the sections are in place.
    work_->setColumn(column);
}

// Depends only on whether a file is chosen, so phase changes do not call it; the bar follows those
// through run_.
void NodeAgentConvertPage::rebuildBottomBar()
{
    ToolRunBar::Docked bar;
    if (selectedFile_) {
        bar.secondaryLabel = tolvane::tr(QStringLiteral("clear"), QStringLiteral("清空"));
        bar.onSecondaryPressed = [this] { clearFile(); };
    }
    bar.key = spec_.key + QStringLiteral("_start");
    bar.run = run_;
    layout_->setBottomBar(new ToolRunBar(bar));
}

}  // namespace tolvane
