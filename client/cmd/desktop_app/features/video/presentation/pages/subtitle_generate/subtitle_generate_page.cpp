/*
 * Shows the subtitle surface's managed recognition and lets the user cancel it. A change of the
 * controller's state reaches the page through scope_.listen and refresh; the body's update,
 * showBody, then sets the results and calls follow. If a recognition is busy and the page's run is
 * not, follow starts the run, whose call is followRecognition: it mirrors the phases as progress
 * until the recognition is no longer busy. The status line and buttons are bound to updates() and
 * read the controller's state afresh instead of keeping a copy.
 */
#include "features/video/presentation/pages/subtitle_generate/subtitle_generate_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/video_choice_chips.h"
#include "features/video/presentation/widgets/video_tool_frame.h"

#include "features/speech/state/recognition/managed_recognition_controller.h"
#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"
#include "features/speech/state/recognition/managed_recognition_provider.h"
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/joined_text.h"
#include "core/state/next_change.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

using namespace video_text;

namespace {

// Looked up on each use, by the same provider the constructor listens to, so what is shown and
// what is watched belong to one surface.
ManagedRecognitionController& recognition(ProviderContainer& scope)
{
    return scope.read(managedRecognitionProvider(ManagedRecognitionSurface::subtitle));
}

// The wait in followRecognition, the cancel button and follow share this test, so a new phase in
// which work goes on has to be added here for the three to agree.
bool recognitionBusy(ManagedRecognitionPhase phase)
{
    return phase == ManagedRecognitionPhase::adopting || phase == ManagedRecognitionPhase::queued ||
           phase == ManagedRecognitionPhase::running || phase == ManagedRecognitionPhase::cancelling;
}

// Narrower than busy: a cancel needs an operation to act on and a phase that is queued or running.
// While adopting it has to wait, and while cancelling there is nothing more to ask.
bool recognitionCancellable(const ManagedRecognitionState& state)
{
    return state.operation && (state.phase == ManagedRecognitionPhase::queued || state.phase == ManagedRecognitionPhase::running);
}

// Waits while the recognition is busy, telling each of its phases as the run's step; the
// controller lives in the page's scope, not in the page. A cancel of the run (the overlay's) is
// asked of the recognition as soon as it can take it: at once, or, asked while the file is still
// being adopted, at its next change. A page that goes leaves the recognition to its surface.
QCoro::Task<OneFileReply> followRecognition(QPointer<ManagedRecognitionController> controller, ToolRunContext run)
{
    // Called on the cancel request and again after each state change, so it checks everything
    // anew. Example: a cancel asked while adopting does nothing at first; the change to queued
    // calls it again and, with an operation present, the cancel is sent. Once the phase is
    // cancelling the test fails and no further request goes out.
    const auto passOnCancel = [controller, run] {
        if (!run.isGone() && run.isCancelRequested() && controller && recognitionCancellable(controller->state())) {
            launchGuarded(controller->cancel());
        }
    };
    const ToolRunCancelWatch watch = run.whenCancelled(passOnCancel);
    // The pointer is tested before each read because the controller can be destroyed during the
    // await; the loop then ends.
    while (controller && recognitionBusy(controller->state().phase)) {
        run.setProgress(std::nullopt, managedRecognitionPhaseLabel(controller->state().phase));
        co_await nextChange(controller.data());
        passOnCancel();
    }
    // Success here means that the wait is over, whether the recognition completed, failed or was
    // cancelled. The outcome is read from the controller's state by statusText and showBody
    // instead.
    co_return OneFileReply{.success = true};
}

}  // namespace

SubtitleGeneratePage::SubtitleGeneratePage(ProviderContainer& scope, AppFeedbackNotifier& feedback,
                                           std::function<void()> onBack, const QWidget* themeAnchor, QWidget* parent)
    : OneFileToolPage(feedback, nullptr, parent), scope_(scope), themeAnchor_(themeAnchor)
{
    // Set first: the button is made with this colour, and the frame builder given to declare uses
    // both.
    color_ = tertiaryOrSecondary;
    button_ = new ToolRunButton(t("video_tools.subtitle_generate.action", "生成字幕"), QStringLiteral("closed_caption"), color_);
    button_->setObjectName(QStringLiteral("media_subtitle_recognition_start"));
    // Nothing here starts a recognition: the run only follows one started elsewhere, and the
    // start button is never ready.
    declare({.key = QStringLiteral("subtitle_generate"),
             .frame =
                 [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                     return ToolPageHolders{
                         .frame = videoToolFrame(page, {.title = t("video_tools.subtitle_generate.title", "生成字幕"),
                                                        .description = t("video_tools.subtitle_generate.description",
                                                                         "从视频语音生成字幕产物；当前等待 Node 音轨提取能力。"),
                                                        .glyph = QStringLiteral("closed_caption"), .accent = color_,
                                                        .onBack = onBack, .run = &run, .processButton = button_})};
                 },
             .body = {.build = [this](OneFileToolPage&) { buildBody(); }, .update = [this](OneFileToolPage&) { showBody(); }},
             .cancel = ToolRunCancel::cooperative,
             .call = [this](const QString&) -> std::optional<OneFileCall> {
                 // The path is ignored. This lambda is not itself a coroutine: it passes the
                 // pointer and the run by value into followRecognition, so the coroutine's frame
                 // holds its own copies and does not depend on the captures after a suspension.
                 return [controller = QPointer<ManagedRecognitionController>(&recognition(scope_))](QString, ToolRunContext run) {
                     return followRecognition(controller, std::move(run));
                 };
             }});
    watch_ = scope_.listen(managedRecognitionProvider(ManagedRecognitionSurface::subtitle), this, [this] { refresh(); });
}

// Keeps the choice in the page and does not pass it to the controller. The code is not checked:
// one that belongs to no chip, say "fr", leaves each chip's test false.
void SubtitleGeneratePage::setLanguage(const QString& code)
{
    language_ = code;
    refresh();
}

// Idle gives an empty string even if the state holds an error. In other phases an error adds a
// fixed sentence after the phase; the error's own text is not shown.
QString SubtitleGeneratePage::statusText() const
{
    const ManagedRecognitionState& state = recognition(scope_).state();
    if (state.phase == ManagedRecognitionPhase::idle) {
        return {};
    }
    QString text = withArg("video_tools.subtitle_generate.operation_state", "识别状态：{state}", "state",
                           managedRecognitionPhaseLabel(state.phase));
    if (state.error) {
        text = joinedSentences({text, t("video_tools.subtitle_generate.operation_failed", "批量识别不可用，请检查 Node 服务后重试。")});
    }
    return text;
}

// Must run before showBody, which uses results_ without a null test.
void SubtitleGeneratePage::buildBody()
{
    auto* notice = new TintedBox([](const ThemeData& th) { return statusVisualOf(th).infoSurface; }, 12);
    notice->setObjectName(QStringLiteral("subtitle_generate_notice"));
    notice->setAccessibleName(t("video_tools.subtitle_generate.video_unavailable", "视频字幕识别暂不可用：等待 Node 权威音轨提取能力。"));
    auto* noticeRow = rowLayout(notice, {16, 14, 16, 14}, 12);
    noticeRow->addWidget(glyphLabel(QStringLiteral("info"), 22, [](const ThemeData& th) { return statusVisualOf(th).info; }), 0,
                         Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(t("video_tools.subtitle_generate.video_unavailable_title", "视频字幕识别暂不可用"),
                                 styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    texts->addWidget(themedLabel(t("video_tools.subtitle_generate.video_unavailable_reason",
                                   "当前内建批量识别仅支持 WAV；视频需等待 Node 权威音轨提取。"),
                                 styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    noticeRow->addLayout(texts, 1);

    auto* settings = new QWidget;
    auto* column = columnLayout(settings, {0, 0, 0, 0}, 12);
    column->addWidget(themedLabel(t("video_tools.subtitle_generate.recognition_language", "识别语言"),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    const std::pair<const char*, const char*> languages[] = {{"zh", "video_tools.language.zh"}, {"en", "video_tools.language.en"},
                                                             {"ja", "video_tools.language.ja"}, {"ko", "video_tools.language.ko"},
                                                             {"auto", "video_tools.language.auto"}};
    for (const auto& [code, key] : languages) {
        const QString value = QString::fromLatin1(code);
        auto* chip = videoChoiceChip(tolvane::tr(QString::fromLatin1(key)), QStringLiteral("subtitle_generate_language_") + value,
                                     value == language_);
        bindChecked(chip, updates(), [this, value] { return value == language_; });
        connect(chip, &QPushButton::clicked, this, [this, value] { setLanguage(value); });
        flow->addWidget(chip);
    }
    column->addWidget(chips);
    QLabel* status = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("subtitle_generate_status"));
    bindValue(status, updates(), [this] {
        const QString shown = statusText();
        return shown.isEmpty() ? t("video_tools.subtitle_generate.node_managed_hint", "由本机 Node 接管文件并在本机识别，界面不会读取媒体内容。")
                               : shown;
    }, [](QLabel* line, const QString& text) {
        line->setText(text);
        line->setAccessibleName(text);
    });
    column->addWidget(status);
    QPushButton* cancel = appButton(ButtonVariant::outlined, t("common.cancel", "取消"), QStringLiteral("subtitle_generate_cancel"));
    // Also shown while cancelling, and while adopting if the state already holds an operation, so
    // it covers more phases than recognitionCancellable.
    bindShown(cancel, updates(), [this] {
        const ManagedRecognitionState& state = recognition(scope_).state();
        return state.operation && recognitionBusy(state.phase);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { launchGuarded(recognition(scope_).cancel()); });
    column->addWidget(cancel, 0, Qt::AlignLeft);
    QPushButton* retry = appButton(ButtonVariant::outlined, t("media.recognition.retry_cleanup", "重试清理后台任务"),
                                   QStringLiteral("subtitle_generate_retry_cleanup"));
    // Depends on the pending clean-up alone, whatever the phase, so it can stand with or without
    // the cancel button.
    bindShown(retry, updates(), [this] { return recognition(scope_).state().failureCleanupPending; });
    connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(recognition(scope_).retryFailureCleanup()); });
    column->addWidget(retry, 0, Qt::AlignLeft);
    results_ = new ManagedRecognitionResults(ManagedRecognitionState{}, [this](std::uint32_t, ManagedRecognitionArtifactKind) {
        feedback().info(t("video_tools.subtitle_generate.artifact_approval_required", "产物导出需要审批，当前仅提供受控入口。"));
    });
    results_->hide();
    column->addWidget(results_);
    frame()->setBlocks(notice, nullptr, settings);
}

void SubtitleGeneratePage::showBody()
{
    const ManagedRecognitionState& state = recognition(scope_).state();
    // The results of a recognition are shown once it has completed, and stand until other
    // results come; a later completion sets them in place.
    const bool completed = state.phase == ManagedRecognitionPhase::completed;
    // Compares whole states by value, since a refresh can come for other reasons. Example:
    // completion A is set once; choosing another language refreshes with A again and the view is
    // left alone; a later completion B differs and replaces it. While B is still running the view
    // is hidden but keeps A.
    if (completed && (!shownCompletion_ || !(*shownCompletion_ == state))) {
        results_->showState(state);
        shownCompletion_ = state;
    }
    results_->setVisible(completed);
    follow();
}

void SubtitleGeneratePage::follow()
{
    // A busy run is already following the recognition, and showBody comes here on each update, so
    // without the second test a new start would be tried at each phase change.
    if (!recognitionBusy(recognition(scope_).state().phase) || run().status().isBusy()) {
        return;
    }
    // Readiness is raised for the start call alone and dropped straight after, which keeps the
    // process button from offering a start of its own.
    run().setReady(true);
    run().start();
    run().setReady(false);
}

// With a parent, the page's own place decides the theme. Without one the anchor is asked; if none
// was given or it has since been destroyed, the QPointer is null and the page itself is asked.
QColor SubtitleGeneratePage::accent() const
{
    // Before the page stands in a window, in the theme of where it will be shown.
    return color_(themeOf(parentWidget() != nullptr || themeAnchor_.isNull() ? static_cast<const QWidget*>(this) : themeAnchor_.data()));
}

}  // namespace tolvane
