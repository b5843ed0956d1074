/*
 * Takes a video page from file choice to feedback. pickFile() and selectFile() fill selectedPath_
 * and metadata_, and refresh() rebuilds the blocks from that state. A start goes through
 * prepareRun() for the job, failureOf() judges its reply and endRun() tells the end. initFrame()
 * has to come before anything that uses run_ or frame_, since both are null until then. The
 * choosing coroutines keep a QPointer to the page and test it after a wait, because the page can
 * be destroyed meanwhile.
 */
#include "features/video/presentation/pages/common/video_tool_page_base.h"

#include "features/video/domain/video_format_utils.h"
#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_info_panel.h"
#include "features/video/presentation/widgets/video_input_options.h"
#include "features/video/presentation/widgets/video_output_row.h"
#include "features/video/presentation/widgets/video_tool_frame.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/services/error_record.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

QString durationUnavailableText(const QString& fallback)
{
    return tolvane::tr(QStringLiteral("video_tools.feedback.duration_unavailable_connect_agent"), fallback);
}

std::optional<QString> durationRefusal(const VideoMetadata& metadata)
{
    return metadata.duration ? std::nullopt : std::optional<QString>(durationUnavailableText());
}

std::optional<QString> durationRefusal(const VideoMetadata& metadata, const QString& fallback)
{
    return metadata.duration ? std::nullopt : std::optional<QString>(durationUnavailableText(fallback));
}

QString replyErrorText(const std::optional<brivanta::client::common::Error>& error, const QString& unknown)
{
    if (!error) {
        return unknown;
    }
    // An error can be present and still hold nothing to read, so a message of blanks alone counts
    // as missing and gives way to `unknown`. A message that is used keeps its own spacing.
    const QString text = safePublicMessage(*error);
    return text.trimmed().isEmpty() ? unknown : text;
}

// Only stores what it is given. startRun(), isProcessing() and refresh() dereference pointers that
// initFrame() sets, so a derived constructor must not reach them earlier.
VideoToolPageBase::VideoToolPageBase(VideoToolContext context, Texts texts, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), texts_(std::move(texts))
{
}

VideoToolPageBase::~VideoToolPageBase() = default;

void VideoToolPageBase::initFrame()
{
    // Made here rather than in the constructor: its texts are the derived page's.
    const QString noFreeName = tolvane::tr(QStringLiteral("video_tools.feedback.no_free_output_name"),
                                           QStringLiteral("无法生成不覆盖已有文件的输出路径"));
    // The start label and the noFreeName text are fixed as strings here, while the texts in
    // endRun() are looked up when the run ends. runTexts_.failed therefore has to be set before
    // initFrame(), as failureMessage() already reads it for noFreeName.
    run_ = new ToolRun<VideoRunOutcome>(
        {.texts = {.start = texts_.processLabel, .glyph = texts_.glyph, .noFreeName = failureMessage(noFreeName)},
         .cancel = ToolRunCancel::abandon,
         .prepare = [this] { return prepareRun(); },
         .failureOf = [this](const VideoRunOutcome& outcome) { return failureOf(outcome); },
         .thrownText = [this](const QString& reason) { return failureMessage(reason); },
         .onEnd = [this](const ToolRunState<VideoRunOutcome>& state) { endRun(state); }},
        this);
    // The frame is handed run_, so the run has to exist first, and refresh() in turn needs both.
    frame_ = videoToolFrame(this, {.title = texts_.title, .description = texts_.description, .glyph = texts_.glyph,
                                   .accent = texts_.color, .onBack = context_.onBack, .run = run_});
    refresh();
}

ToolRunButton* VideoToolPageBase::processButton() const
{
    return videoProcessButton(*frame_);
}

QStringList VideoToolPageBase::acceptedExtensions() const
{
    return {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"),
            QStringLiteral("mov"), QStringLiteral("flv"), QStringLiteral("wmv")};
}

std::optional<QString> VideoToolPageBase::refusal(const VideoMetadata&) const
{
    // Accepts any file by default, even one whose metadata says nothing. A page that needs the
    // duration can return durationRefusal() from its override.
    return std::nullopt;
}

void VideoToolPageBase::takeFile(const QString& path, const VideoMetadata& metadata)
{
    // An override has to leave both members filled, by calling this or by itself: refresh(),
    // prepareRun() and the panels go by them, not by the arguments.
    selectedPath_ = path;
    metadata_ = metadata;
}

QString VideoToolPageBase::successMessage(const VideoRunOutcome& outcome) const
{
    return video_text::saved(runTexts_.saved.key, runTexts_.saved.fallback, outcome.outputFile);
}

QString VideoToolPageBase::successTitle() const
{
    // completeTitle has no default, unlike `saved`: its key and fallback are null until the page
    // sets them, so a page must name them or override this. The same holds for `failed` below.
    return t(runTexts_.completeTitle.key, runTexts_.completeTitle.fallback);
}

QString VideoToolPageBase::failureMessage(const QString& error) const
{
    // Replies, thrown reasons and the missing free name all pass through here, so a page's text
    // needs its {error} mark for the reason to show.
    return video_text::withArg(runTexts_.failed.key, runTexts_.failed.fallback, "error", error);
}

QString VideoToolPageBase::unknownErrorText() const
{
    return t(runTexts_.unknownError.key, runTexts_.unknownError.fallback);
}

QString VideoToolPageBase::cancelWaitingText() const
{
    return t(runTexts_.cancelWaiting.key, runTexts_.cancelWaiting.fallback);
}

void VideoToolPageBase::useEnglishRunFallbacks()
{
    // Only the fallbacks change, so a table that has the key still decides the text. TextRef keeps
    // bare pointers, which is fine for literals but not for a temporary string's data.
    runTexts_.saved.fallback = "Saved to {file}";
    runTexts_.unknownError.fallback = "Unknown error";
    runTexts_.cancelWaiting.fallback = "Cancelled waiting. Background processing may continue.";
}

QCoro::Task<void> VideoToolPageBase::pickFile()
{
    // Stops a second dialog while one is open, and keeps the file from being exchanged through the
    // picker during a run.
    if (picking_ || isProcessing()) {
        co_return;
    }
    picking_ = true;
    QPointer<VideoToolPageBase> self(this);
    auto picking = context_.picker->pickFiles(acceptedExtensions(), false, this);
    const QStringList paths = co_await std::move(picking);
    // The page can go while the dialog is open. No member may be touched then, not even to reset
    // picking_.
    if (!self) {
        co_return;
    }
    // Reset before the empty check, so that a dismissed dialog does not block the next pick.
    picking_ = false;
    if (paths.isEmpty()) {
        co_return;
    }
    auto selecting = selectFile(paths.first());
    co_await std::move(selecting);
}

QCoro::Task<void> VideoToolPageBase::selectFile(QString path)
{
    QPointer<VideoToolPageBase> self(this);
    // What a page with loadsMetadata() false works with: metadata made from the path alone, with
    // no reply behind it.
    VideoMetadata metadata = VideoMetadata::fromReply(path, nullptr, std::nullopt);
    if (loadsMetadata()) {
        auto loading = VideoMetadata::load(context_.service, path);
        metadata = co_await std::move(loading);
        if (!self) {
            co_return;
        }
    }
    // A refusal returns before takeFile(), so the file chosen earlier and its settings stay as
    // they were.
    if (const auto refused = refusal(metadata)) {
        context_.feedback.error(*refused);
        co_return;
    }
    // The page's defaults must be set before the redraw, because refresh() builds the settings
    // block from them.
    takeFile(path, metadata);
    refresh();
}

std::optional<ToolRunJob<VideoRunOutcome>> VideoToolPageBase::prepareRun()
{
    // selectedPath_ is tested apart from canRun(), which a page may override without looking at
    // the path, and it is dereferenced just below.
    if (!selectedPath_ || !canRun()) {
        return std::nullopt;
    }
    const QString input = *selectedPath_;
    // The call is the page's own: the run makes it only while the page is there, after the name
    // is claimed, and the call reads what it sends before its first wait.
    return ToolRunJob<VideoRunOutcome>{
        .wantedOutput = [wanted = wantedOutputPath(input)](const QString&) { return wanted; },
        .inputs = {input},
        .work = [this, input](ToolRunContext run) { return runCall(input, run.output()); },
    };
}

std::optional<QString> VideoToolPageBase::failureOf(const VideoRunOutcome& outcome) const
{
    if (outcome.success) {
        return std::nullopt;
    }
    // The call's own errorText comes first, then the reply's public message, then the
    // unknown-error text. An errorText of only blanks falls through to the reply.
    const QString text = outcome.errorText && !outcome.errorText->trimmed().isEmpty()
                             ? *outcome.errorText
                             : replyErrorText(outcome.error, unknownErrorText());
    return failureMessage(text);
}

void VideoToolPageBase::endRun(const ToolRunState<VideoRunOutcome>& state)
{
    // Only these three ends are told; in any other phase the page stays silent. The result is
    // dereferenced in the done branch alone.
    switch (state.status.phase) {
    case ToolRunPhase::done: {
        AppFeedbackSuccessOptions options;
        options.title = successTitle();
        context_.feedback.success(successMessage(*state.result), options);
        break;
    }
    case ToolRunPhase::failed:
        // What initFrame() gave the run has already been through failureMessage(), so wrapping the
        // failure again would nest the sentence in itself.
        context_.feedback.error(state.status.failure);
        break;
    case ToolRunPhase::cancelled:
        context_.feedback.warning(cancelWaitingText());
        break;
    default:
        break;
    }
}

QCoro::Task<void> VideoToolPageBase::pickOutputDir()
{
    return pickFolderInto(context_.picker, this, [this](const QString& folder) {
        // The folder stays chosen when another file is taken, as takeFile() does not reset it. The
        // redraw brings the new folder into the output row.
        outputDir_ = folder;
        refresh();
    });
}

QString VideoToolPageBase::outputFolderFor(const QString& input) const
{
    // For an input /v/a.mp4 this gives /v as long as no folder was picked.
    return outputDir_.value_or(QFileInfo(input).absolutePath());
}

QWidget* VideoToolPageBase::selectorAbovePreview(QWidget* selector, const QString& title, PreviewPanelLook look,
                                                 const std::function<void(QVBoxLayout&)>& fill)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, look.gap);
    column->addWidget(selector);
    auto* panel = new TintedBox([](const ThemeData& th) { return th.colorScheme.surfaceContainerHighest; }, 16);
    auto* inner = columnLayout(panel, {look.padding, look.padding, look.padding, look.padding});
    if (look.spacing) {
        inner->setSpacing(*look.spacing);
    }
    inner->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    // `fill` runs at once, while the title is already in place, so it may capture the caller's
    // locals by reference.
    fill(*inner);
    column->addWidget(panel);
    return box;
}

QVBoxLayout* VideoToolPageBase::settingsColumn(QWidget* panel, int spacing)
{
    auto* column = columnLayout(panel, {0, 0, 0, 0}, spacing);
    return column;
}

QWidget* VideoToolPageBase::buildOutputRow()
{
    // Without a file there is no input folder to fall back on, so the row shows the picked folder
    // or an empty text.
    const QString shown = selectedPath_ ? outputFolderFor(*selectedPath_) : outputDir_.value_or(QString());
    return new OutputLocationRow(videoOutputRow({.folder = shown,
                                                 .chosen = outputDir_.has_value(),
                                                 .accent = texts_.color,
                                                 .onPick = [this] { launchGuarded(pickOutputDir()); }}),
                                 this);
}

QWidget* VideoToolPageBase::buildFileSelector()
{
    ToolFileInput::Options params;
    params.onPickFiles = [this] { launchGuarded(pickFile()); };
    params.title = texts_.selectLabel;
    params.subtitle = tolvane::tr(QStringLiteral("video_tools.common.video_format_hint"), QStringLiteral("支持 MP4、AVI、MKV、MOV 等格式"));
    if (selectedPath_) {
        params.chosenPath = QFileInfo(*selectedPath_).fileName();
        if (metadata_) {
            params.chosenDetail = metadata_->fileSizeLabel();
            params.chosenBadge = metadata_->durationLabel();
        }
    }
    return new ToolFileInput(videoInputOptions(std::move(params)));
}

QWidget* VideoToolPageBase::buildInfoPanel()
{
    if (!selectedPath_ || !metadata_) {
        return nullptr;
    }
    return new VideoInfoPanel(VideoInfoPanel::valuesOf(*metadata_));
}

void VideoToolPageBase::refresh()
{
    // The blocks are made anew on each call, so a setting must live in the page's members: what
    // only an old widget held is not carried over. buildSettings() is reached only with a file
    // chosen.
    QWidget* settings = selectedPath_
                            ? buildSettings()
                            : selectVideoFirstPlaceholder(texts_.emptyGlyph,
                                                          tolvane::tr(QStringLiteral("video_tools.common.select_video_first"),
                                                                      QStringLiteral("请先选择视频文件")));
    frame_->setBlocks(buildFileSelector(), buildInfoPanel(), settings);
    refreshProcessButton();
}

void VideoToolPageBase::refreshProcessButton()
{
    // Enough by itself after an edit that only changes canRun(); a full refresh() would replace
    // the very field being typed in.
    run_->setReady(selectedPath_ && canRun());
}

}  // namespace tolvane
