/*
 * Translates a chosen subtitle file as a one-file tool run and shows the text it gets. The
 * constructor adapts the common video tool and declares it; a run takes its call from
 * translationCall, which leads through translationReply to translateSubtitle, and ended puts the
 * outcome in result_. A change of the routing scope throws the run and its result away:
 * scopeChanged does so when told by the listener, ended when the translation itself comes back as
 * dropped. dropping_ keeps the first way silent.
 */
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"

#include "features/video/presentation/pages/subtitle_translate/subtitle_translation_run.h"
#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "features/translation/presentation/widgets/selection/translation_languages.h"
#include "features/translation/presentation/widgets/selection/translation_selector.h"
#include "features/translation/presentation/widgets/translation_operation_panel.h"
#include "features/translation/state/operation/translation_operation_provider.h"

#include "core/async/guarded_launch.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QFileInfo>
#include <QPlainTextEdit>

namespace tolvane {

using namespace video_text;

namespace {

// The translation as the one-file page reads it: its failure in the page's words, its text kept
// for the result view; a dropped one is a success that says nothing.
QCoro::Task<OneFileReply> translationReply(SubtitleTranslateInput input, ToolRunContext run)
{
    auto translating = translateSubtitle(std::move(input), std::move(run));
    SubtitleTranslation done = co_await std::move(translating);
    // A dropped translation passes as a success even with a failure set, so that the page goes
    // back to its start instead of showing an error.
    if (!done.dropped && done.failure) {
        co_return OneFileReply{.error = done.failure};
    }
    const QString written = done.written;
    // The detail must hold exactly a SubtitleTranslation, as the any_cast calls below throw
    // std::bad_any_cast on anything else. The failure reply above carries none, so the detail may
    // be read for successes only.
    co_return OneFileReply{.success = true, .written = written, .detail = std::move(done)};
}

}  // namespace

SubtitleTranslatePage::SubtitleTranslatePage(ProviderContainer& scope, AppFeedbackNotifier& feedback,
                                             std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                             const QWidget* themeAnchor, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), scope_(scope), themeAnchor_(themeAnchor)
{
    color_ = schemeColorOf(&ColorScheme::secondary);
    const VideoToolTexts texts{t("video_tools.subtitle_translate.title", "翻译字幕"),
                               t("video_tools.subtitle_translate.description", "将字幕文件翻译为其他语言，保留时间轴不变"),
                               QStringLiteral("translate"), t("video_tools.subtitle_translate.action", "开始翻译")};
    VideoRunWords words;
    words.completeTitle = {"video_tools.feedback.translation_complete_title", "翻译完成"};
    words.failed = {"video_tools.feedback.translation_failed", "翻译失败: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("subtitle_translate"), texts, color_, words, std::move(onBack));
    tool.extensions = {QStringLiteral("srt"), QStringLiteral("ass"), QStringLiteral("vtt")};
    // The translation tells its failures in its own words.
    tool.failureText = {};
    // Copied before the member is overwritten, so the wrapper can still call the common feedback
    // for a translation that was not dropped.
    const auto saved = tool.end.successFeedback;
    tool.end.successFeedback = [saved](const OneFileReply& reply) {
        return std::any_cast<const SubtitleTranslation&>(reply.detail).dropped ? QString() : saved(reply);
    };
    // Reads dropping_ when it is called, not now: a cancel made by scopeChanged says nothing,
    // while one by the user gets the note on costs.
    tool.end.cancelledText = [this] {
        return dropping_ ? QString()
                         : t("video_tools.feedback.cancel_translation", "已取消本次翻译；已发送请求的供应商费用可能尚未确认");
    };
    // A new file clears the old translation, which would otherwise stand under the new file's
    // name.
    tool.taken = [this](const QString&) { result_.reset(); };
    // Both states stand in the same blocks: made once, set in place.
    tool.body = {.build = [this](OneFileToolPage&) { buildBody(); }};
    tool.call = [this](const QString&) { return translationCall(); };
    tool.end.ended = [this](const ToolRunState<OneFileReply>& state) { ended(state); };

    lastScope_ = scope_.read(capabilityRoutingScopeProvider);
    scopeWatch_ = scope_.listen(capabilityRoutingScopeProvider, this, [this] { scopeChanged(); });
    declare(std::move(tool));
}

// A notification with an equal scope changes nothing, so a running translation survives it. A
// different scope ends the run and clears the result, since both belong to the old one.
void SubtitleTranslatePage::scopeChanged()
{
    const auto now = scope_.read(capabilityRoutingScopeProvider);
    if (now == lastScope_) {
        return;
    }
    // Stored before the run is touched, so a nested notification for the same scope ends at the
    // test above.
    lastScope_ = now;
    // The flag covers what cancel() and reset() call before they return: cancelledText gives no
    // message and ended does not cancel the translation controller. It has to be lowered again, or
    // a later cancel by the user would be silent too.
    dropping_ = true;
    run().cancel();
    run().reset();
    dropping_ = false;
    result_.reset();
    refresh();
}

// Without a scope it refuses the run with a message and gives no call.
std::optional<OneFileCall> SubtitleTranslatePage::translationCall()
{
    const auto scope = scope_.read(capabilityRoutingScopeProvider);
    if (!scope) {
        run().refuse(t("translation.error_scope_unavailable", "当前账号和空间尚未就绪"));
        return std::nullopt;
    }
    // Languages and scope are captured by value: a language changed during the run counts from the
    // next one, and the run keeps the scope it began with. The container is only pointed to, so it
    // must outlive the run's use of it.
    return [source = source_, target = target_, scope, providers = &scope_](QString path, ToolRunContext run) {
        return translationReply({.path = path, .source = source, .target = target, .scope = scope, .providers = providers},
                                std::move(run));
    };
}

// Sorts the ends of a run. Done with a dropped translation starts the page over, done otherwise
// keeps the text, and a cancel by the user also stops the controller. A failure matches no branch
// and leaves result_ as it was.
void SubtitleTranslatePage::ended(const ToolRunState<OneFileReply>& state)
{
    if (state.status.phase == ToolRunPhase::done && std::any_cast<const SubtitleTranslation&>(state.result->detail).dropped) {
        // As a change of account or space the page hears of itself: back to where it began.
        lastScope_ = scope_.read(capabilityRoutingScopeProvider);
        // With lastScope_ already renewed, the listener has nothing left to do: after a change
        // from A to B it compares B with B and returns. The state parameter is not read after this
        // reset.
        run().reset();
        result_.reset();
        refresh();
    } else if (state.status.phase == ToolRunPhase::done) {
        result_ = std::any_cast<const SubtitleTranslation&>(state.result->detail).srt;
        refresh();
    } else if (state.status.phase == ToolRunPhase::cancelled && !dropping_) {
        // The flight stops once the run is over: its failure may resume the work at once, and is
        // not the outcome.
        scope_.read(translationOperationProvider(TranslationEntry::video)).cancel();
    }
}

void SubtitleTranslatePage::buildBody()
{
    // A second call would otherwise make a second set of widgets and bindings.
    if (controls_) {
        return;
    }
    controls_ = new QWidget;
    auto* column = columnLayout(controls_, {0, 0, 0, 0}, 16);
    auto* box = new TintedBox(
        [](const ThemeData& th) {
            return TintedBox::Look{th.colorScheme.surface, {th.colorScheme.outlineVariant, 2}, 12};
        });
    box->setObjectName(QStringLiteral("subtitle_translate_file"));
    box->setCursor(Qt::PointingHandCursor);
    // The file is chosen from the keyboard as by a click: the box is a Tab stop of its own.
    box->setFocusPolicy(Qt::StrongFocus);
    box->setAccessibleName(t("video_tools.subtitle_translate.select_subtitle_hint", "选择字幕文件 (SRT/ASS/VTT)"));
    connect(box, &TintedBox::clicked, this, [this] { launchGuarded(pickFile()); });
    // The file's name once one is chosen, else what to choose.
    auto* row = rowLayout(box, {16, 16, 16, 16});
    const ColorFn secondary = [](const ThemeData& th) { return th.colorScheme.secondary; };
    const ColorFn neutral = [](const ThemeData& th) { return statusVisualOf(th).neutral; };
    // Two opposite tests, so that of the two pairs of glyph and label one is shown and the other
    // hidden.
    const auto chosen = [this] { return chosenFile().has_value(); };
    const auto none = [this] { return !chosenFile(); };
    QLabel* fileGlyph = glyphLabel(QStringLiteral("description"), 22, secondary);
    row->addWidget(fileGlyph);
    bindShown(fileGlyph, updates(), chosen);
    ElidedLabel* fileName = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, secondary, 1.0, 600));
    row->addWidget(fileName, 1);
    bindShown(fileName, updates(), chosen);
    bindText(fileName, updates(), [this] { return chosenFile() ? QFileInfo(*chosenFile()).fileName() : QString(); });
    QLabel* promptGlyph = glyphLabel(QStringLiteral("add"), 22, neutral);
    row->addWidget(promptGlyph);
    bindShown(promptGlyph, updates(), none);
    QLabel* prompt = themedLabel(t("video_tools.subtitle_translate.select_subtitle_hint", "选择字幕文件 (SRT/ASS/VTT)"),
                                 styleLook(&TextTheme::bodyMedium, neutral));
    row->addWidget(prompt, 1);
    bindShown(prompt, updates(), none);
    column->addWidget(box);
    column->addWidget(new TranslationSelector(scope_, TranslationEntry::video));
    column->addWidget(new TranslationOperationPanel(scope_, TranslationEntry::video));
    // The callbacks just store the codes; translationCall reads them when a run is asked for, so
    // no refresh is needed. setCodes then puts the page's present pair into the widget.
    auto* languages = new TranslationLanguages(
        scope_, TranslationEntry::video, [this](const QString& code) { source_ = code; }, [this](const QString& code) { target_ = code; });
    languages->setCodes(source_, target_);
    column->addWidget(languages);

    // The translation once there is one, the stand-in before.
    auto* settings = new QWidget;
    auto* side = columnLayout(settings, {0, 0, 0, 0}, 0);
    auto* resultBox = new QWidget;
    auto* result = columnLayout(resultBox, {0, 0, 0, 0});
    result->addWidget(themedLabel(t("video_tools.subtitle_translate.result", "翻译结果"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("subtitle_translate_result"));
    text->setReadOnly(true);
    QFont mono(QStringLiteral("monospace"));
    mono.setPointSize(11);
    text->setFont(mono);
    text->setMaximumHeight(240);
    // An empty result leaves the old text in the editor: when result_ goes from a text to nothing,
    // the box around it is hidden by its own binding below. The last function gives the editor's
    // present text in the same optional form as the value.
    bindValue(text, updates(), [this] { return result_; },
              [](QPlainTextEdit* shown, const std::optional<QString>& translation) {
                  if (translation) {
                      shown->setPlainText(*translation);
                  }
              },
              [](QPlainTextEdit* shown) { return std::optional(shown->toPlainText()); });
    result->addWidget(text);
    side->addWidget(resultBox);
    bindShown(resultBox, updates(), [this] { return result_.has_value(); });
    QWidget* placeholder = selectVideoFirstPlaceholder(QStringLiteral("translate"),
                                                       t("video_tools.subtitle_translate.select_subtitle_first", "请先选择字幕文件"));
    side->addWidget(placeholder);
    // The opposite of the result box's test, so the two take turns in the same block.
    bindShown(placeholder, updates(), [this] { return !result_; });
    frame()->setBlocks(controls_, nullptr, settings);
}

// A page with a parent uses its own theme; one without uses the anchor's for as long as the
// QPointer still holds it, and after that its own again.
QColor SubtitleTranslatePage::accent() const
{
    // Before the page stands in a window, in the theme of where it will be shown.
    return color_(themeOf(parentWidget() != nullptr || themeAnchor_.isNull() ? static_cast<const QWidget*>(this) : themeAnchor_.data()));
}

}  // namespace tolvane
