/*
 * Builds the message form and runs its two asynchronous jobs: listing the possible target threads
 * and sending the draft. The frame with its buttons is made first, the form is then put into it,
 * and the listing starts last. Handlers on the inputs drop the stored request id, send() fills a
 * draft from the widgets, and render() derives visibility, enabled state and the send label from
 * threads_, sending_, currentThreadId_ and the checkbox. Both jobs hold a QPointer to the dialog
 * and test it after their wait, because the dialog can be gone by then.
 */
#include "features/thread_tools/collaboration/thread_collaboration_dialog.h"

#include "features/thread_tools/collaboration/collaboration_labels.h"
#include "features/thread_tools/collaboration/thread_collaboration_activity.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "features/thread_tools/common/thread_tools_log.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/thread_collaboration_gateway.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kCollaborationSpinnerStroke = 2;
constexpr double kHintIconSize = 18;
constexpr int kBoxPadding = 10;
// Drop-down items cannot carry an object name; their automation key rides in this role.
constexpr int kAutomationKeyRole = Qt::UserRole + 1;

// The order here is the order in the drop-down. User guidance has to stay last, because
// buildContent() preselects the last entry.
const llm::AgentMessageKind kKinds[] = {llm::AGENT_MESSAGE_KIND_DELEGATION, llm::AGENT_MESSAGE_KIND_FOLLOW_UP,
    llm::AGENT_MESSAGE_KIND_PROGRESS, llm::AGENT_MESSAGE_KIND_RESULT, llm::AGENT_MESSAGE_KIND_BLOCKED,
    llm::AGENT_MESSAGE_KIND_CANCEL_REQUEST, llm::AGENT_MESSAGE_KIND_USER_GUIDANCE};

QLabel* caption(const QString& words)
{
    return themedLabel(words, styleLook(&TextTheme::labelLarge, onSurfaceVariant()));
}

// Starts hidden and without text. validate() sets the words and shows the label, and a change to
// the matching input hides it again.
QLabel* errorLine(const QString& key)
{
    auto* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
        return theme.colorScheme.error;
    }), key);
    label->hide();
    return label;
}

// A blank title falls back to the thread id. With the fallback texts, a user thread with id t-7
// and a title of spaces reads "t-7 · 会话", and the child marker is appended when it has a parent
// thread.
QString threadLabel(const llm::Thread& thread)
{
    const QString title = QString::fromStdString(thread.title());
    QString label = joinedParts({title.trimmed().isEmpty() ? QString::fromStdString(thread.thread_id()) : title,
                                 thread.kind() == llm::THREAD_KIND_AGENT ? t("llm.collaboration.thread_kind.agent", "子 Agent")
                                                                         : t("llm.collaboration.thread_kind.user", "会话")},
                                QStringLiteral(" · "));
    if (!thread.parent_thread_id().empty())
        label = joinedParts({label, t("llm.collaboration.thread_child", " · 子会话")}, QString());
    return label;
}

} // namespace

// Static because the base class needs the settings before any member of the dialog exists. The
// button pointers travel in the Frame so that the constructor can store them. The send button gets
// its label later, from render().
ThreadCollaborationDialog::Frame ThreadCollaborationDialog::buildFrame()
{
    Frame built;
    built.cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("llm_thread_cancel"));
    built.send = appButton(ButtonVariant::filled, QString(), QStringLiteral("llm_thread_send"));
    // The form is built into the host once the dialog's members exist.
    built.host = new QWidget;
    new QVBoxLayout(built.host);
    built.host->layout()->setContentsMargins(0, 0, 0, 0);
    built.settings = titledDialogSettings(t("llm.collaboration.title"), built.host, {built.cancel, built.send},
        {.barrierDismissible = true});
    return built;
}

ThreadCollaborationDialog::ThreadCollaborationDialog(QWidget* parent, ProviderContainer& scope, ChatProject project)
    : ThreadCollaborationDialog(parent, scope, std::move(project), buildFrame())
{
}

// The public constructor delegates here so that one Frame supplies both the base class settings
// and the members. currentThreadId_ is read from project_, not from the moved-from parameter, so
// project_ must stay declared before it. The scope is kept by reference and has to outlive the
// dialog.
ThreadCollaborationDialog::ThreadCollaborationDialog(QWidget* parent, ProviderContainer& scope, ChatProject project,
    Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , scope_(scope)
    , project_(std::move(project))
    , currentThreadId_(project_.threadId.trimmed())
    , cancel_(frame.cancel)
    , send_(frame.send)
{
    setObjectName(QStringLiteral("llm_thread_collaboration_dialog"));
    // The form must exist before render() below, which dereferences its widgets without null
    // checks.
    frame.host->layout()->addWidget(buildContent());
    // In a dialog, an auto-default button can be pressed by Enter in a line edit. Turning this off
    // keeps Enter in the correlation or reply field from sending or cancelling.
    cancel_->setAutoDefault(false);
    send_->setAutoDefault(false);
    setButtonGlyph(send_, QStringLiteral("send"));
    sendSpinner_ = new CircularProgress(kSpinnerSize, kCollaborationSpinnerStroke, QColor(), send_);
    // The spinner lies on top of the send button, so mouse events have to pass through it to the
    // button.
    sendSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    sendSpinner_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(send_, &QPushButton::clicked, this, [this] { launchGuarded(send(Self(this))); });
    render();
    // Started last, since a QCoro task runs at once up to its first suspension and loadThreads()
    // already relies on the finished widgets. The render() before it has put the form into its
    // loading state.
    launchGuarded(loadThreads(Self(this)));
}

// Creates the inputs and connects their handlers, then returns the form inside a scroll area.
// Initial values are set before the handlers are connected: the checkbox handler calls render(),
// which needs inputs and a spinner that do not exist yet at that point.
QWidget* ThreadCollaborationDialog::buildContent()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, kSpacing);
    column->addWidget(themedLabel(t("llm.collaboration.description"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    column->addWidget(caption(t("llm.collaboration.current_thread")));
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("llm_thread_current_box"));
    box->setProperty("role", QStringLiteral("card"));
    auto* boxRow = rowLayout(box, {kBoxPadding, kBoxPadding / 2, kBoxPadding / 2, kBoxPadding / 2});
    auto* idLabel = themedLabel(currentThreadId_, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("llm_thread_current_id"));
    idLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxRow->addWidget(idLabel, 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        t("llm.collaboration.copy_thread_id"), QStringLiteral("llm_thread_copy_id"));
    copy->setEnabled(!currentThreadId_.isEmpty());
    connect(copy, &QToolButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(currentThreadId_);
        scope_.read(appFeedbackProvider).success(t("llm.collaboration.copied"));
    });
    boxRow->addWidget(copy);
    column->addWidget(box);

    // Without a current thread there is no activity section, so activity_ stays null and callers
    // of activity() must allow for that. Sending is disabled in this case too.
    if (!currentThreadId_.isEmpty()) {
        activity_ = new ThreadCollaborationActivity(scope_, project_.id, currentThreadId_);
        connect(activity_, &ThreadCollaborationActivity::threadOpened, this, [this] { finishWith(true); });
        column->addWidget(activity_);
    }

    column->addWidget(caption(t("llm.collaboration.target_thread")));
    targetProgress_ = new QProgressBar;
    // An empty range turns the bar into a busy indicator, as the progress of the listing is not
    // known.
    targetProgress_->setRange(0, 0);
    targetProgress_->setTextVisible(false);
    targetProgress_->setMaximumHeight(4);
    column->addWidget(targetProgress_);
    target_ = new QComboBox;
    target_->setObjectName(QStringLiteral("llm_thread_target"));
    applyInputLook(target_);
    column->addWidget(target_);
    targetError_ = errorLine(QStringLiteral("llm_thread_target_error"));
    column->addWidget(targetError_);
    // Each input that goes into the draft has a handler like this one. A new input needs one as
    // well, or a retry after a failure would send changed content under the old request id.
    connect(target_, &QComboBox::currentIndexChanged, this, [this] {
        forgetRequestId();
        targetError_->hide();
    });

    column->addWidget(caption(t("llm.collaboration.message_kind", "协作动作")));
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("llm_thread_message_kind"));
    for (llm::AgentMessageKind kind : kKinds) {
        kind_->addItem(agentMessageKindChoiceLabel(kind), int(kind));
        kind_->setItemData(kind_->count() - 1, QStringLiteral("llm_thread_message_kind_")
                + MCPDebugKeys::_slug(QString::fromStdString(llm::AgentMessageKind_Name(kind))), kAutomationKeyRole);
    }
    // Selects the last of the seven kinds, index 7 - 1 = 6, which is user guidance.
    kind_->setCurrentIndex(int(std::size(kKinds)) - 1);
    applyInputLook(kind_);
    column->addWidget(kind_);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            forgetRequestId();
    });

    column->addWidget(caption(t("llm.collaboration.message")));
    message_ = new QPlainTextEdit;
    message_->setObjectName(QStringLiteral("llm_thread_message"));
    message_->setPlaceholderText(t("llm.collaboration.message_hint"));
    const int line = message_->fontMetrics().lineSpacing();
    // The height follows the font. With a line spacing of 18 the field is between 3 * 18 + 20 = 74
    // and 8 * 18 + 20 = 164 pixels high.
    message_->setMinimumHeight(line * kMessageMinLines + 2 * kBoxPadding);
    message_->setMaximumHeight(line * kMessageMaxLines + 2 * kBoxPadding);
    applyInputLook(message_);
    column->addWidget(message_);
    messageError_ = errorLine(QStringLiteral("llm_thread_message_error"));
    column->addWidget(messageError_);
    connect(message_, &QPlainTextEdit::textChanged, this, [this] {
        // The field stops input at the limit.
        if (message_->toPlainText().size() > kMaxMessageLength) {
            QTextCursor cursor = message_->textCursor();
            // Keeps the first 16384 UTF-16 units and cuts from the end, even if the new text went
            // in earlier. setPlainText() emits textChanged again, but the nested call finds
            // exactly 16384 units and does not cut a second time. The cursor is then placed at the
            // end, because replacing the text resets it.
            message_->setPlainText(message_->toPlainText().left(kMaxMessageLength));
            cursor.movePosition(QTextCursor::End);
            message_->setTextCursor(cursor);
        }
        forgetRequestId();
        messageError_->hide();
    });

    triggerTurn_ = new QCheckBox(t("llm.collaboration.trigger_turn", "唤醒并继续目标会话"));
    triggerTurn_->setObjectName(QStringLiteral("llm_thread_trigger_turn"));
    triggerTurn_->setChecked(true);
    column->addWidget(triggerTurn_);
    column->addWidget(themedLabel(t("llm.collaboration.trigger_turn_hint", "关闭时仅投递消息，不启动新的运行"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    connect(triggerTurn_, &QCheckBox::toggled, this, [this] {
        forgetRequestId();
        render();
    });

    auto* correlation = new ThemedTextField(t("llm.collaboration.correlation", "关联 ID（可选）"), QStringLiteral("llm_thread_correlation"));
    correlation_ = correlation->lineEdit();
    column->addWidget(correlation);
    auto* replyTo = new ThemedTextField(t("llm.collaboration.reply_to", "回复消息 ID（可选）"), QStringLiteral("llm_thread_reply_to"));
    replyTo_ = replyTo->lineEdit();
    column->addWidget(replyTo);
    for (QLineEdit* edit : {correlation_, replyTo_})
        connect(edit, &QLineEdit::textChanged, this, [this] { forgetRequestId(); });

    auto* hint = new QHBoxLayout;
    hint->addWidget(glyphLabel(QStringLiteral("shield"), kHintIconSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }), 0, Qt::AlignTop);
    hint->addWidget(themedLabel(t("llm.collaboration.security_hint"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    column->addLayout(hint);

    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(form);
    // The scroll area takes its height from the parent window, at a share of 0.7: a window height
    // of 1000 gives 700.
    followWindowHeight(scroll, parentWidget(), [](int window) { return int(window * kHeightFactor); });
    return scroll;
}

// The answer given to finishWith() is dropped here, so a caller learns that the dialog has ended
// but not whether a message was sent.
QCoro::Task<void> ThreadCollaborationDialog::show(QWidget* parent, ProviderContainer& scope, ChatProject project)
{
    QPointer<ThreadCollaborationDialog> dialog = new ThreadCollaborationDialog(parent, scope, std::move(project));
    auto answered = showSelfDeletingDialog(dialog);
    co_await std::move(answered);
}

// Fills the target list once. A failure is logged and then takes the same path with an empty list,
// so that the busy bar still gives way to the drop-down.
QCoro::Task<void> ThreadCollaborationDialog::loadThreads(Self self)
{
    ThreadGateway* threads = self->scope_.read(threadGatewayProvider);
    std::vector<llm::Thread> listed;
    bool failed = false;
    try {
        QCoro::Task<std::vector<llm::Thread>> listing = threads->listProjectThreads(self->project_.id.toStdString());
        listed = co_await listing;
    } catch (...) {
        failed = true;
        logThreadToolFailure(QStringLiteral("加载项目会话失败"), std::current_exception());
    }
    // The dialog may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!self)
        co_return;
    self->threadsFailed_ = failed;
    std::vector<llm::Thread> targets;
    for (const llm::Thread& thread : listed) {
        // A thread cannot be its own target. The comparison uses the trimmed current id.
        if (QString::fromStdString(thread.thread_id()) != self->currentThreadId_)
            targets.push_back(thread);
    }
    // Filling the list changes the current index. Blocking the signals keeps that from running the
    // handler meant for a user's choice, which would forget the request id and hide a target
    // error.
    const QSignalBlocker quiet(self->target_);
    self->target_->clear();
    for (const llm::Thread& thread : targets) {
        const QString id = QString::fromStdString(thread.thread_id());
        self->target_->addItem(threadLabel(thread), id);
        self->target_->setItemData(self->target_->count() - 1, QStringLiteral("llm_thread_target_") + MCPDebugKeys::_slug(id),
            kAutomationKeyRole);
    }
    // A combo box selects the first item added to it. Resetting to -1 makes the user choose a
    // target, lets validate() detect a missing choice and lets the placeholder text show.
    self->target_->setCurrentIndex(-1);
    if (failed)
        self->target_->setPlaceholderText(t("llm.collaboration.target_load_failed", "无法加载项目会话"));
    // Setting threads_, even to an empty list, is what ends the loading state in render().
    self->threads_ = std::move(targets);
    self->render();
}

// Checks both fields before returning, so that two missing inputs show two errors at once. A
// message of spaces counts as missing, though the draft carries the text untrimmed. While the list
// is still loading no target is selected, so the check fails.
bool ThreadCollaborationDialog::validate()
{
    const bool hasTarget = target_->currentIndex() >= 0 && !target_->currentData().toString().isEmpty();
    targetError_->setText(t("llm.collaboration.target_required"));
    targetError_->setVisible(!hasTarget);
    const bool hasMessage = !message_->toPlainText().trimmed().isEmpty();
    messageError_->setText(t("llm.collaboration.message_required"));
    messageError_->setVisible(!hasMessage);
    return hasTarget && hasMessage;
}

// Runs one send at a time. Success closes the dialog with true; failure shows the error and
// unlocks the form, leaving the inputs and the request id as they were for another try.
QCoro::Task<void> ThreadCollaborationDialog::send(Self self)
{
    if (self->sending_ || self->currentThreadId_.isEmpty() || !self->validate())
        co_return;
    // Set before the first suspension, so a further click during the wait returns at the test
    // above.
    self->sending_ = true;
    self->render();
    if (!self->requestId_)
        self->requestId_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    ThreadMessageDraft draft;
    draft.requestId = *self->requestId_;
    draft.projectId = self->project_.id.toStdString();
    draft.sourceThreadId = self->project_.threadId.toStdString();
    draft.targetThreadId = self->target_->currentData().toString().toStdString();
    draft.kind = static_cast<llm::AgentMessageKind>(self->kind_->currentData().toInt());
    draft.content = self->message_->toPlainText();
    draft.correlationId = self->correlation_->text();
    draft.replyToMessageId = self->replyTo_->text();
    draft.triggerTurn = self->triggerTurn_->isChecked();
    // Copied because the draft is moved into the gateway call, while the success text still
    // depends on this choice.
    const bool triggered = draft.triggerTurn;
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    ThreadCollaborationGateway* gateway = self->scope_.read(threadCollaborationGatewayProvider);
    try {
        QCoro::Task<llm::AgentMessage> sending = gateway->sendThreadMessage(std::move(draft));
        co_await sending;
    } catch (...) {
        logThreadToolFailure(QStringLiteral("发送协作消息失败"), std::current_exception());
        // The failure is logged even if the dialog is gone, but the message and the reset of the
        // form need it alive.
        if (self) {
            feedback.error(tolvane::tr(QStringLiteral("llm.collaboration.failed"), std::nullopt,
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            self->sending_ = false;
            self->render();
        }
        co_return;
    }
    if (!self)
        co_return;
    feedback.success(triggered ? t("llm.collaboration.sent_and_started") : t("llm.collaboration.sent"));
    self->finishWith(true);
}

// Safe to repeat, as it computes the state afresh from the members. Call it after changing
// threads_, sending_ or the checkbox.
void ThreadCollaborationDialog::render()
{
    const bool loaded = threads_.has_value();
    targetProgress_->setVisible(!loaded);
    target_->setVisible(loaded);
    for (QWidget* input : std::initializer_list<QWidget*>{target_, kind_, message_, triggerTurn_, correlation_, replyTo_, cancel_})
        input->setEnabled(!sending_);
    send_->setText(triggerTurn_->isChecked() ? t("llm.collaboration.send", "发送并继续目标会话")
                                             : t("llm.collaboration.deliver_only", "仅投递消息"));
    send_->setEnabled(!sending_ && !currentThreadId_.isEmpty());
    sendSpinner_->setVisible(sending_);
    if (sending_) {
        const int edge = int(kSpinnerSize);
        // The spinner is in no layout, so it is placed by hand: 16 pixels from the left and
        // centred vertically. A button 40 high gives y = (40 - 16) / 2 = 12.
        sendSpinner_->setGeometry(kBoxPadding + 6, (send_->height() - edge) / 2, edge, edge);
    }
}

} // namespace tolvane
