/*
 * Builds the composer's widgets and holds its draft: the text lives in the field, the attachments
 * in a member list. Signals from the panel, field and buttons start the coroutines that send,
 * stop, pick and paste, and these change the draft through the small mutators at the end. The
 * mutators finish in refresh(), which derives the visible state from the members and the services
 * and emits stateChanged. New code that alters such state has to call refresh() too, or the panel
 * and buttons keep showing the old one.
 */
#include "features/chat/presentation/composer/chat_input.h"

#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"
#include "features/chat/presentation/composer/attachments/chat_attachment_panel.h"
#include "features/chat/presentation/composer/composer_text_edit.h"
#include "features/chat/presentation/composer/send_stop_button.h"

#include "core/router/leave_guard.h"
#include "core/router/page_focus.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {
namespace {

constexpr double kFieldHeightShare = 0.28;
constexpr int kFieldMinHeight = 160;
constexpr int kFieldMaxHeight = 300;
constexpr int kSectionGap = 8;
constexpr int kBoxPadding = 10;
constexpr double kBoxRadius = 16;
constexpr double kSpinnerDiameter = 14;
constexpr double kSpinnerStroke = 2;

} // namespace

// The bars, the draft keeper and the watcher are optional services and are tested before use. The
// state queries such as isGenerating, activeRunId and hasMessageSnapshot are called unchecked,
// already by the refresh() at the end of this constructor, so they have to be set.
ChatInput::ChatInput(ComposerServices services, std::optional<QString> initialPrompt,
    SpeechControlsFactory speechControls, QWidget* parent)
    : QWidget(parent)
    , services_(std::move(services))
    , initialPrompt_(std::move(initialPrompt))
{
    setObjectName(QStringLiteral("chat_input"));
    // As tall as its content: the message list above takes the rest of the page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSectionGap);

    panel_ = new ChatAttachmentPanel;
    column->addWidget(panel_);
    connect(panel_, &ChatAttachmentPanel::pickFilesRequested, this, [this] { launchGuarded(pickFiles()); });
    connect(panel_, &ChatAttachmentPanel::pickImagesRequested, this, [this] { launchGuarded(pickImages()); });
    connect(panel_, &ChatAttachmentPanel::pickFolderRequested, this, [this] { launchGuarded(pickFolder()); });
    // Cancelling drops the listed attachments as well as the switch; with any left in the list,
    // refresh() would show the panel again.
    connect(panel_, &ChatAttachmentPanel::cancelRequested, this, [this] {
        showAttachments_ = false;
        attachments_.clear();
        refresh();
    });
    connect(panel_, &ChatAttachmentPanel::removeRequested, this, &ChatInput::removeAttachment);

    // The box is painted by this widget; its children sit on that surface.
    box_ = new QWidget;
    box_->setObjectName(QStringLiteral("chat_input_box"));
    auto* boxColumn = columnLayout(box_, {kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding}, kSectionGap);
    auto* row = rowLayout({0, 0, 0, 0}, kSectionGap);
    boxColumn->addLayout(row);
    // Without the context bar, a plain switch opens the attachment panel.
    if (!services_.contextBar) {
        QToolButton* attach = appIconButton(IconButtonVariant::standard, QStringLiteral("attach_file"),
            tolvane::tr(QStringLiteral("chat.input.attachments_toggle"), QStringLiteral("添加附件")),
            QStringLiteral("chat_input_attachments_toggle"));
        connect(attach, &QToolButton::clicked, this, &ChatInput::toggleAttachments);
        row->addWidget(attach, 0, Qt::AlignBottom);
    }

    field_ = new ComposerTextEdit;
    field_->setObjectName(QStringLiteral("llm_chat_input"));
    field_->setAccessibleName(tolvane::tr(QStringLiteral("chat.input.semantic_label"), QStringLiteral("消息输入框")));
    // A prompt the page was opened with comes first; else the draft the account left when its
    // page went (the session ended and a new sign-in made the page again).
    const QString prompt = initialPrompt_.value_or(QString());
    // The text is set before the textChanged connections below are made. Otherwise this call would
    // run refresh() while the spinner and buttons do not exist yet.
    field_->setTextWithCursorAtEnd(!prompt.isEmpty() ? prompt : services_.keptDraft ? services_.keptDraft() : QString());
    row->addWidget(field_, 1);
    // The composer given the focus (a new task opened for its first turn) gives it to its field.
    setFocusProxy(field_);
    // The page is for writing to the assistant: it opens with the focus in the draft, not on the
    // toolbar's first button.
    markFirstControl(field_);
    // The box's border follows the field's focus.
    field_->installEventFilter(this);
    connect(field_, &QTextEdit::textChanged, this, &ChatInput::refresh);
    // Programmatic changes arrive here as well: clearing the field for a send empties the kept
    // draft, and restoring it after a failure writes the text back.
    connect(field_, &QTextEdit::textChanged, this, [this] {
        if (services_.keepDraft)
            services_.keepDraft(field_->toPlainText());
    });
    // The draft is kept outside the page: leaving it loses nothing.
    if (services_.keepDraft)
        markLeavingLosesNothing(field_);
    connect(field_, &ComposerTextEdit::submitRequested, this, [this] { launchGuarded(submitComposer()); });
    connect(field_, &ComposerTextEdit::pasteShortcut, this, [this] { launchGuarded(pasteClipboardImage()); });

    generatingSpinner_ = new CircularProgress(kSpinnerDiameter, kSpinnerStroke, schemeColorOf(&ColorScheme::primary));
    row->addWidget(generatingSpinner_, 0, Qt::AlignVCenter);
    // A run waiting for the user makes no progress: a still mark stands in for the spinner, which
    // would turn for as long as the user takes, hours maybe.
    waitingMark_ = glyphLabel(QStringLiteral("pause_circle_outline"), kSpinnerDiameter + 2, onSurfaceVariant(),
        QStringLiteral("chat_input_waiting_mark"));
    row->addWidget(waitingMark_, 0, Qt::AlignVCenter);

    if (speechControls) {
        // The callback can be held and run later, so it goes through a QPointer: once the composer
        // is destroyed, a late transcript does nothing. A factory that returns null adds no
        // microphone.
        QPointer<ChatInput> self = this;
        if (QWidget* microphone = speechControls([self](QString transcript) {
                if (self) {
                    self->replaceWithSpeechTranscript(transcript);
                }
            })) {
            row->addWidget(microphone, 0, Qt::AlignBottom);
        }
    }

    buttons_ = new SendStopButton;
    row->addWidget(buttons_, 0, Qt::AlignBottom);
    connect(buttons_, &SendStopButton::sendRequested, this, [this] { launchGuarded(submitComposer()); });
    connect(buttons_, &SendStopButton::stopRequested, this, [this] { launchGuarded(stopGeneration()); });
    column->addWidget(box_);
    // Both factories receive the composer itself, so they run only now that its panel, field and
    // buttons exist. The context bar goes above the input row inside the box.
    if (services_.contextBar)
        boxColumn->insertWidget(0, services_.contextBar(*this));
    // The attachment panel is at index 0, so this lands at 1, between it and the box.
    if (services_.processingPanel)
        column->insertWidget(column->indexOf(panel_) + 1, services_.processingPanel(*this));

    disclaimer_ = themedLabel(tolvane::tr(QStringLiteral("chat.input.disclaimer"), QStringLiteral("AI 可能会出错，请核实重要信息。")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant(), 0.8), QStringLiteral("chat_input_disclaimer"));
    disclaimer_->setAlignment(Qt::AlignHCenter);
    column->addWidget(disclaimer_);

    watchTheme(this, [this] { update(); });
    if (services_.watch) {
        services_.watch(this, [this] { refresh(); });
    }
    // This first pass still takes the agent to be on another machine; the check started next
    // refreshes again only if the answer is yes.
    refresh();
    launchGuarded(detectSameMachine());
}

ChatInput::~ChatInput() = default;

// The limits take over at the narrow and wide ends: a width of 400 gives 112, raised to 160; 800
// gives 224, kept; 1200 gives 336, cut to 300.
int ChatInput::maximumFieldHeight(int composerWidth)
{
    return std::clamp(static_cast<int>(composerWidth * kFieldHeightShare), kFieldMinHeight, kFieldMaxHeight);
}

// Fills the field only if the new prompt is not blank, differs from the previous one after
// trimming, and the draft is blank. The prompt is recorded in every case, so passing "A" and later
// "A " does not refill a field the user has emptied in between.
void ChatInput::setInitialPrompt(const std::optional<QString>& prompt)
{
    const QString next = prompt.value_or(QString()).trimmed();
    const QString previous = initialPrompt_.value_or(QString()).trimmed();
    initialPrompt_ = prompt;
    if (next.isEmpty() || next == previous || !field_->toPlainText().trimmed().isEmpty()) {
        return;
    }
    field_->setTextWithCursorAtEnd(next);
}

// While a run generates, sending means guidance and needs the run's id; while idle it needs the
// message snapshot. This only sets the button's state: the field's submit signal goes straight to
// submitComposer(), which tries to recover a missing snapshot.
bool ChatInput::canSend() const
{
    if (field_->toPlainText().trimmed().isEmpty() && attachments_.isEmpty()) {
        return false;
    }
    if (services_.isGenerating()) {
        return !services_.activeRunId().isEmpty();
    }
    return services_.hasMessageSnapshot();
}

void ChatInput::refresh()
{
    const bool generating = services_.isGenerating();
    // Pending attachments keep the panel open even with the switch off, so none waits out of
    // sight.
    panel_->setVisible(showAttachments_ || !attachments_.isEmpty());
    panel_->setAttachments(attachments_, sameMachine_);
    field_->setPlaceholderText(generating ? tolvane::tr(QStringLiteral("chat.input.guidance_hint"), QStringLiteral("为运行中的任务补充指引…"))
                                          : tolvane::tr(QStringLiteral("chat.input.hint"), QStringLiteral("输入问题或描述任务…")));
    field_->setAccessibleDescription(generating ? tolvane::tr(QStringLiteral("chat.input.guidance_semantic_hint"),
                                                      QStringLiteral("按回车键向运行中的任务发送指引，Shift+回车键换行"))
                                                : tolvane::tr(QStringLiteral("chat.input.semantic_hint"), QStringLiteral("按回车键发送，Shift+回车键换行")));
    // Without the optional waiting query, a generating run shows the spinner throughout. The two
    // marks exclude each other, and both are hidden while idle.
    const bool waiting = generating && services_.isWaitingForUser && services_.isWaitingForUser();
    generatingSpinner_->setVisible(generating && !waiting);
    waitingMark_->setVisible(waiting);
    buttons_->setInputs({
        .generating = generating,
        .hasActiveRun = !services_.activeRunId().isEmpty(),
        .submittingGuidance = submittingGuidance_,
        .canSend = canSend(),
    });
    emit stateChanged();
}

void ChatInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The limit depends on the width alone, so each resize computes it again.
    field_->setMaximumGrowth(maximumFieldHeight(width()));
}

// The border is painted by the composer, not by the field, so a focus change there has to ask for
// a repaint here. The event is only observed and still reaches the field.
bool ChatInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void ChatInput::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = themeOf(this).colorScheme;
    const BorderSide border{field_->hasFocus() ? scheme.primary : scheme.outlineVariant, 1};
    // The half-pixel inset puts the outline on whole pixels: a stroke of width 1 along 0.5 covers
    // exactly the pixel from 0 to 1, where one along 0 would straddle two.
    paintRoundedBox(painter, QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius,
        scheme.surfaceContainerLow, border);
}

void ChatInput::toggleAttachments()
{
    showAttachments_ = !showAttachments_;
    refresh();
}

// Takes the list as given. Going through appendAttachments() instead would reset the cloud choices
// the processing panel has just made.
void ChatInput::replaceAttachments(const PendingChatAttachments& attachments)
{
    attachments_ = attachments;
    refresh();
}

void ChatInput::appendAttachments(const PendingChatAttachments& added)
{
    // Any change of the list returns every file to local processing.
    attachments_ = resetAttachmentCloudProcessing(attachments_ + added);
    refresh();
}

// An index outside the list is ignored, without a refresh.
void ChatInput::removeAttachment(int index)
{
    if (index >= 0 && index < attachments_.size()) {
        attachments_.removeAt(index);
        refresh();
    }
}

// The transcript takes the place of the whole text, typed words included; the attachments stay.
void ChatInput::replaceWithSpeechTranscript(const QString& transcript)
{
    field_->setTextWithCursorAtEnd(transcript);
    field_->setFocus();
}

// Clearing the field already triggers a refresh through textChanged, while the attachments are
// still listed; the closing refresh() is the one that shows the empty draft.
void ChatInput::clearComposer()
{
    field_->clear();
    attachments_.clear();
    showAttachments_ = false;
    field_->setFocus();
    refresh();
}

// The attachments come back with their processing choices, since no reset runs here. The panel's
// switch is left alone, as a non-empty list shows the panel by itself.
void ChatInput::restoreComposer(const QString& text, const PendingChatAttachments& attachments)
{
    field_->setTextWithCursorAtEnd(text);
    attachments_ = attachments;
    field_->setFocus();
    refresh();
}

// The flag also makes submitComposer() return at once, so it must go back to false on each path
// that leaves the composer alive; a path that forgets it blocks all further submits.
void ChatInput::setSubmittingGuidance(bool submitting)
{
    submittingGuidance_ = submitting;
    refresh();
}

} // namespace tolvane
