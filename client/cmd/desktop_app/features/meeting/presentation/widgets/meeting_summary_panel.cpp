/*
 * Shows a meeting's summary and generates one from a stream, with editing, copying and export
 * beside it. Three fields drive what is seen: summary_ holds the text, generating_ and editing_
 * the mode, and refresh() brings the buttons and, through refreshContent(), the page below in line
 * with them. generate() opens the stream, onEvent() appends to summary_ piece by piece and
 * onFinished() ends the run. setMeeting() reuses the same widgets for another meeting; it drops
 * the running stream and raises meetingTurn_, so a start queued for the last meeting is not
 * carried out for the new one.
 */
#include "features/meeting/presentation/widgets/meeting_summary_panel.h"

#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/presentation/widgets/meeting_copy.h"
#include "features/meeting/presentation/widgets/meeting_export_button.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

namespace {

// Panel width in pixels: at 620 the title and the controls share one row, at 619 the controls move
// below the title.
constexpr int kOneRowWidth = 620;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("MeetingSummary"));
    return log;
}

// Looks only in the list as loaded so far. No list, a meeting not in it and a meeting without a
// summary all give an empty string, which the panel shows as the hint to generate one.
QString storedSummary(ProviderContainer& scope, const QString& meetingId)
{
    if (const MeetingList* list = scope.read(meetingListProvider).state().valueOrNull()) {
        for (const auto& meeting : *list) {
            if (meeting.id == meetingId)
                return meeting.summary;
        }
    }
    return {};
}

} // namespace

// Builds every widget once and fills them through the refresh() at the end. Automatic generation
// does not start here but on the first show.
MeetingSummaryPanel::MeetingSummaryPanel(ProviderContainer& scope, QString meetingId, bool autoGenerate, QWidget* parent)
    : QWidget(parent), scope_(scope), meetingId_(std::move(meetingId)), autoGenerate_(autoGenerate)
{
    setObjectName(QStringLiteral("summary_") + meetingId_);
    summary_ = storedSummary(scope_, meetingId_);

    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    toolbar_ = new QBoxLayout(QBoxLayout::LeftToRight);
    toolbar_->setContentsMargins(12, 6, 8, 2);
    auto* title = rowLayout(6);
    title->addWidget(glyphLabel(QStringLiteral("summarize"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    title->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("meeting.summary.title"), QStringLiteral("会议纪要")), 1,
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    title->addStretch(1);
    toolbar_->addLayout(title, 1);

    auto* controls = rowLayout(4);
    controls->addStretch(1);
    styleBox_ = new QComboBox;
    styleBox_->setObjectName(QStringLiteral("meeting_summary_style"));
    styleBox_->setAccessibleName(tolvane::tr(QStringLiteral("meeting.summary.style"), QStringLiteral("总结风格")));
    styleBox_->addItem(tolvane::tr(QStringLiteral("meeting.summary.style_brief"), QStringLiteral("简要")), mt::SUMMARY_STYLE_BRIEF);
    styleBox_->addItem(tolvane::tr(QStringLiteral("meeting.summary.style_detailed"), QStringLiteral("详细")), mt::SUMMARY_STYLE_DETAILED);
    styleBox_->addItem(tolvane::tr(QStringLiteral("meeting.summary.style_action"), QStringLiteral("待办导向")), mt::SUMMARY_STYLE_ACTION_ORIENTED);
    // Chosen before the handler below is connected, so this call does not write style_. The field
    // has to start out as the detailed style by itself.
    styleBox_->setCurrentIndex(1);
    applyInputLook(styleBox_);
    // The item data carries the enum value, so the order of the items can change without touching
    // this handler. The preset index 1 would have to follow such a change.
    connect(styleBox_, &QComboBox::currentIndexChanged, this,
        [this](int) { style_ = static_cast<mt::SummaryStyle>(styleBox_->currentData().toInt()); });
    controls->addWidget(styleBox_);
    generate_ = appButton(ButtonVariant::tonal, QString(), QStringLiteral("meeting_generate_summary_button"));
    connect(generate_, &QPushButton::clicked, this, [this] { generate(); });
    controls->addWidget(generate_);
    edit_ = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"), tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")),
        QStringLiteral("meeting_edit_summary_button"));
    connect(edit_, &QToolButton::clicked, this, [this] {
        // The same button edits and saves. On saving, the editor's text becomes summary_ before
        // refresh() shows it; saving an empty text brings the hint back and hides this button.
        if (editing_)
            summary_ = editor_->toPlainText();
        editing_ = !editing_;
        refresh();
    });
    controls->addWidget(edit_);
    copy_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("meeting.summary.copy"), QStringLiteral("复制")),
        QStringLiteral("meeting_copy_summary_button"));
    setButtonGlyph(copy_, QStringLiteral("content_copy"));
    connect(copy_, &QPushButton::clicked, this, [this] { copy(); });
    controls->addWidget(copy_);
    export_ = new MeetingExportButton(scope_, meetingId_);
    controls->addWidget(export_);
    toolbar_->addLayout(controls, 2);
    column->addLayout(toolbar_);

    auto* promptRow = rowLayout({12, 2, 12, 4});
    promptRow->addWidget(glyphLabel(QStringLiteral("tips_and_updates"), 16, onSurfaceVariant()));
    auto* promptField = new ThemedTextField(QString(), QStringLiteral("meeting_summary_prompt_field"));
    prompt_ = promptField->lineEdit();
    prompt_->setPlaceholderText(tolvane::tr(QStringLiteral("meeting.summary.prompt_hint"),
        QStringLiteral("输入自定义提示词（可选，如\"侧重总结待办事项\"）")));
    // Named by what it asks for: the placeholder goes once text is typed.
    prompt_->setAccessibleName(prompt_->placeholderText());
    promptRow->addWidget(promptField, 1);
    column->addLayout(promptRow);

    auto* contentBox = new QWidget;
    content_ = new QStackedLayout(contentBox);
    textScroll_ = framelessScrollArea();
    text_ = themedLabel(QString(), sizeLook(14, 400, onSurface()), QStringLiteral("meeting_summary_text"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text_->setContentsMargins(14, 6, 14, 6);
    textScroll_->setWidget(text_);
    // Must stay the first page added: refreshContent() picks it by index 0.
    content_->addWidget(textScroll_);
    editor_ = new QPlainTextEdit;
    editor_->setObjectName(QStringLiteral("meeting_summary_editor"));
    editor_->setPlaceholderText(tolvane::tr(QStringLiteral("meeting.summary.edit_hint"), QStringLiteral("编辑纪要内容...")));
    editor_->setFrameShape(QFrame::NoFrame);
    content_->addWidget(editor_);
    hint_ = new QWidget;
    hint_->setObjectName(QStringLiteral("meeting_summary_hint"));
    auto* hintColumn = new QVBoxLayout(hint_);
    hintColumn->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(glyphLabel(QStringLiteral("auto_awesome"), 28, onSurfaceVariant()), 0, Qt::AlignHCenter);
    // Both hint lines stay empty until refreshContent() words them by what the capabilities say.
    hintFirst_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    hintFirst_->setAlignment(Qt::AlignCenter);
    hintSecond_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hintSecond_->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(hintFirst_);
    hintColumn->addWidget(hintSecond_);
    content_->addWidget(hint_);
    column->addWidget(contentBox, 1);

    // The capabilities may arrive or change after the panel is built; the generate button and the
    // hint depend on them.
    capabilitiesWatch_ = scope_.listen(meetingCapabilitiesProvider, this, [this] { refresh(); });
    refresh();
}

MeetingSummaryPanel::~MeetingSummaryPanel() = default;

void MeetingSummaryPanel::setMeeting(QString meetingId, bool autoGenerate)
{
    // The last meeting's summary, if one is coming, is that meeting's: its call goes, and with it
    // whatever it still had on its way.
    ++meetingTurn_;
    stream_.reset();
    // From here on a new generate() asks for this meeting. The export button holds its own copy of
    // the id and is told separately.
    meetingId_ = std::move(meetingId);
    setObjectName(QStringLiteral("summary_") + meetingId_);
    export_->setMeeting(meetingId_);
    autoGenerate_ = autoGenerate;
    // Gives the new meeting its own single automatic start.
    autoStarted_ = false;
    summary_ = storedSummary(scope_, meetingId_);
    // The dropped call will not report its end any more, so the flag is cleared here; otherwise
    // the generate button would stay disabled.
    generating_ = false;
    editing_ = false;
    editor_->clear();
    prompt_->clear();
    // Fires the handler only if another style was chosen, which sets style_ back as well. If index
    // 1 is already current, style_ matches it and no signal is needed.
    styleBox_->setCurrentIndex(1);
    refresh();
    // Done after refresh() has put in the new text, so a long summary read to its end does not
    // leave the next one scrolled down.
    textScroll_->verticalScrollBar()->setValue(0);
    // A hidden panel waits for showEvent(), which makes the same call.
    if (isVisible())
        startAutoGenerate();
}

void MeetingSummaryPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitHeight();
    startAutoGenerate();
}

// Starts at most one automatic run for each setMeeting(). The flag is set when the run is queued,
// not when it begins, so a panel hidden and shown again does not queue a second one.
void MeetingSummaryPanel::startAutoGenerate()
{
    if (!autoGenerate_ || autoStarted_)
        return;
    autoStarted_ = true;
    // Runs on a later pass of the event loop, once the show is dealt with. If turn 3 was captured
    // and setMeeting() has since raised meetingTurn_ to 4, the queued run does nothing. With this
    // as context, the timer is also dropped when the panel is destroyed.
    QTimer::singleShot(0, this, [this, turn = meetingTurn_] {
        if (turn == meetingTurn_)
            generate();
    });
}

void MeetingSummaryPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    toolbar_->setDirection(width() >= kOneRowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void MeetingSummaryPanel::fitHeight()
{
    // Shown in its window by now: from here on it follows that window's height.
    followWindowHeight(this, this, [](int window) { return std::clamp(static_cast<int>(window * 0.34), 240, 360); });
}

// Can be called at any time, as it works everything out from the fields and the capabilities. Code
// that changes summary_, generating_ or editing_ calls it afterwards to have the change shown.
void MeetingSummaryPanel::refresh()
{
    const bool supported = summaryGenerationSupported(scope_.read(meetingCapabilitiesProvider).state());
    if (generating_) {
        generate_->setText(tolvane::tr(QStringLiteral("meeting.summary.generating"), QStringLiteral("生成中...")));
        setButtonGlyph(generate_, QStringLiteral("hourglass_top"));
    } else if (!summary_.isEmpty()) {
        generate_->setText(tolvane::tr(QStringLiteral("meeting.summary.regenerate"), QStringLiteral("重新生成")));
        setButtonGlyph(generate_, QStringLiteral("auto_awesome"));
    } else {
        generate_->setText(tolvane::tr(QStringLiteral("meeting.summary.ai_generate"), QStringLiteral("AI 生成")));
        setButtonGlyph(generate_, QStringLiteral("auto_awesome"));
    }
    // Disabled during a run, so a click cannot start a second one over it.
    generate_->setEnabled(supported && !generating_);
    // Hidden while text is arriving: saving the editor then would replace summary_ under the
    // pieces still being appended.
    edit_->setVisible(!summary_.isEmpty() && !generating_);
    if (editing_) {
        edit_->setToolTip(tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")));
        edit_->setIcon(QIcon(glyphPixmap(QStringLiteral("check"), 20, statusVisual(this).success, devicePixelRatioF())));
    } else {
        edit_->setToolTip(tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")));
        edit_->setIcon(QIcon(glyphPixmap(QStringLiteral("edit"), 20, themeOf(this).colorScheme.onSurfaceVariant, devicePixelRatioF())));
    }
    // Stays enabled during a run once the first text is there, so a partial summary can be copied.
    copy_->setEnabled(!summary_.isEmpty());
    refreshContent();
}

void MeetingSummaryPanel::refreshContent()
{
    // A run that has brought no text yet shows the empty text page, not the hint, which would ask
    // the user to press a button already pressed.
    if (!summary_.isEmpty() || generating_) {
        if (editing_) {
            if (editor_->toPlainText() != summary_)
                editor_->setPlainText(summary_);
            content_->setCurrentWidget(editor_);
        } else {
            text_->setText(summary_);
            content_->setCurrentIndex(0);
        }
        return;
    }
    const auto& capabilities = scope_.read(meetingCapabilitiesProvider).state();
    const bool supported = summaryGenerationSupported(capabilities);
    // Asked first, so that capabilities still on their way are not reported as a model that is not
    // set up.
    if (capabilities.isLoading() && !capabilities.hasValue())
        hintFirst_->setText(tolvane::tr(QStringLiteral("meeting.summary.checking_capability"), QStringLiteral("正在检查 AI 纪要能力...")));
    else if (supported)
        hintFirst_->setText(tolvane::tr(QStringLiteral("meeting.summary.generate_hint"),
            QStringLiteral("点击\"AI 生成\"按钮，使用默认 LLM 自动生成会议纪要")));
    else
        hintFirst_->setText(tolvane::tr(QStringLiteral("meeting.summary.no_model_hint"),
            QStringLiteral("未配置默认 LLM，请先在 AI Provider 或全局模型配置中选择会议纪要模型")));
    hintSecond_->setText(supported
            ? tolvane::tr(QStringLiteral("meeting.summary.prompt_guide"), QStringLiteral("可输入自定义提示词引导生成方向"))
            : tolvane::tr(QStringLiteral("meeting.summary.refresh_after_config"), QStringLiteral("配置完成后刷新会议页面即可生成")));
    content_->setCurrentWidget(hint_);
}

// Reached from the button and from the automatic start. The automatic start does not go through
// the button's enabled state, so support is checked here again. Both checks come before any field
// changes, so a refused call leaves the present summary as it was.
void MeetingSummaryPanel::generate()
{
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    if (!summaryGenerationSupported(scope_.read(meetingCapabilitiesProvider).state())) {
        feedback.info(tolvane::tr(QStringLiteral("meeting.summary.no_default_llm"), QStringLiteral("请先在 AI Provider 或全局模型配置中选择默认 LLM")));
        return;
    }
    const UtteranceListState& utterances = scope_.read(utteranceListProvider).state();
    // A list still loading or failed without a value is treated like an empty one: there is
    // nothing to summarise yet.
    if (!utterances.hasValue() || utterances.value().empty()) {
        feedback.info(tolvane::tr(QStringLiteral("meeting.summary.no_utterances_toast"), QStringLiteral("暂无发言记录，请先进行录制")));
        return;
    }
    // Set before the stream is opened, so the first piece is appended to an empty summary_ and not
    // to the text being replaced.
    generating_ = true;
    summary_.clear();
    editing_ = false;
    const QString prompt = prompt_->text().trimmed();
    // Lets go of an earlier call before the new one is made, so two streams never write into the
    // same summary_.
    stream_.reset();
    StreamHandlers<mt::GenerateSummaryEvent> handlers;
    // The handlers are moved into the call and can be invoked later, so they hold a QPointer and
    // do nothing once the panel is gone.
    QPointer self(this);
    handlers.onMessage = [self](const mt::GenerateSummaryEvent& event) {
        if (self)
            self->onEvent(event);
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (self)
            self->onFinished(end);
    };
    try {
        stream_ = scope_.read(meetingGatewayProvider)
                      ->generateSummaryStream(meetingId_.toStdString(), style_,
                          prompt.isEmpty() ? std::nullopt : std::optional<std::string>(prompt.toStdString()), std::move(handlers));
    } catch (...) {
        // A call that throws while being opened gives the handlers nothing to report, so the run
        // is ended here. The old summary is already cleared by then, and refresh() below shows the
        // hint with the button enabled again.
        const auto error = std::current_exception();
        logger().e(QStringLiteral("纪要流错误"), {.error = LogError(error)});
        generating_ = false;
        feedback.error(tolvane::tr(QStringLiteral("meeting.summary.generate_error_with_error"), QStringLiteral("纪要生成异常: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(error)}}));
    }
    refresh();
}

void MeetingSummaryPanel::onEvent(const mt::GenerateSummaryEvent& event)
{
    if (event.has_error()) {
        logger().e(QStringLiteral("纪要生成错误: code=")
            + QString::fromStdString(brivanta::client::common::ErrorCode_Name(event.error().code())));
        // Text received before the error stays in summary_ and can be edited or copied. If none
        // came, the hint returns.
        generating_ = false;
        scope_.read(appFeedbackProvider)
            .error(tolvane::tr(QStringLiteral("meeting.summary.generate_failed_with_error"), QStringLiteral("纪要生成失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(event.error())}}));
        refresh();
        return;
    }
    // Each event carries only the next piece: "Pla" followed by "n" makes "Plan". The last event's
    // piece is added before its flag is looked at, so its text is not lost.
    summary_ += QString::fromStdString(event.text_delta());
    if (event.is_last())
        generating_ = false;
    refresh();
}

void MeetingSummaryPanel::onFinished(const CallStatus& end)
{
    if (!end.ok()) {
        logger().e(QStringLiteral("纪要流错误: ") + QString::number(end.status.error_code()));
        scope_.read(appFeedbackProvider)
                .error(tolvane::tr(QStringLiteral("meeting.summary.generate_error_with_error"), QStringLiteral("纪要生成异常: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(end.status)}}));
    }
    // Cleared for a good end as well, so a stream that closes without an event marked as last does
    // not leave the panel generating.
    generating_ = false;
    refresh();
}

void MeetingSummaryPanel::copy()
{
    // Takes over what is typed so far, so the copy matches the editor on screen. Editing goes on
    // afterwards.
    if (editing_)
        summary_ = editor_->toPlainText();
    copyMeetingText(scope_, this, summary_, tolvane::tr(QStringLiteral("meeting.summary.copied"), QStringLiteral("已复制纪要")));
}

} // namespace tolvane
