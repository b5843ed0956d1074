/*
 * Shows one approval request and sends the user's answer, or a denial when the countdown runs out.
 * The constructor fills the body, wires the buttons and starts a one-second timer. Both buttons
 * and the expired countdown go through respond, which starts a limited wait and the sendAnswer
 * coroutine side by side. The number in attempt_ decides which of the two may still act on the
 * dialog, so a late result is ignored. A failed attempt goes through failAnswer and leaves the
 * dialog open for another try.
 */
#include "features/notifications/presentation/approval/tool_approval_dialog.h"

#include "features/notifications/domain/approval_evidence.h"
#include "features/notifications/presentation/approval/approval_boxes.h"
#include "features/notifications/presentation/approval/approval_labels.h"
#include "features/notifications/state/notification_providers.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvane {

namespace llm = brivanta::facade::llm;
namespace npb = brivanta::facade::notification;

namespace {

constexpr int kHeaderIconSize = 24;
constexpr int kBannerIconSize = 20;
constexpr int kBannerPadding = 12;
constexpr int kBannerRadius = 8;
constexpr int kSectionGap = 12;
constexpr double kBannerFill = 0.10;
// One tick is one second, because tick lowers remainingSeconds_ by one each time. Changing this
// alone would make the displayed seconds wrong.
constexpr qint64 kTickMs = 1'000;

// Goes through effectiveRiskLevel, so an unspecified level gets the warning icons and the danger
// button too.
bool isHigh(const npb::ApprovalEvent& event)
{
    return effectiveRiskLevel(event.risk_level()) == npb::APPROVAL_RISK_LEVEL_HIGH;
}

// Captures the level alone, by value, so the returned function does not depend on the event and
// can be called again for another theme.
ColorFn riskColor(const npb::ApprovalEvent& event)
{
    const npb::ApprovalRiskLevel level = effectiveRiskLevel(event.risk_level());
    return [level](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return level == npb::APPROVAL_RISK_LEVEL_LOW ? status.info
            : level == npb::APPROVAL_RISK_LEVEL_MEDIUM ? status.warning
                                                       : status.error;
    };
}

QWidget* headerIcon(const npb::ApprovalEvent& event)
{
    QString glyph = QStringLiteral("extension");
    // Risk is tested before kind: a high-risk terminal command shows the warning glyph, not the
    // terminal one.
    if (isHigh(event))
        glyph = QStringLiteral("warning_amber");
    else if (event.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND)
        glyph = QStringLiteral("terminal");
    else if (event.kind() == npb::APPROVAL_KIND_LIFECYCLE_HOOK)
        glyph = QStringLiteral("webhook");
    return glyphLabel(glyph, kHeaderIconSize, riskColor(event), QStringLiteral("tool_approval_icon"));
}

// Any kind other than a terminal command or a lifecycle hook, unspecified included, gets the tool
// wording; headingText follows the same rule.
QString titleText(const npb::ApprovalEvent& event)
{
    if (event.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND)
        return tolvane::tr(QStringLiteral("notification.terminal_approval.title"));
    if (event.kind() == npb::APPROVAL_KIND_LIFECYCLE_HOOK)
        return tolvane::tr(QStringLiteral("notification.lifecycle_hook_approval.title"), QStringLiteral("Lifecycle Hook permission"));
    return tolvane::tr(QStringLiteral("notification.tool_approval.title"));
}

QString headingText(const npb::ApprovalEvent& event)
{
    if (event.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND)
        return tolvane::tr(QStringLiteral("notification.terminal_approval.command"));
    if (event.kind() == npb::APPROVAL_KIND_LIFECYCLE_HOOK)
        return tolvane::tr(QStringLiteral("notification.lifecycle_hook_approval.hook"), QStringLiteral("Lifecycle hook"));
    return tolvane::tr(QStringLiteral("notification.tool_approval.tool"));
}

// A box tinted with `color`: an icon beside a column of texts.
TintedBox* banner(const QString& glyph, ColorFn color, QVBoxLayout*& texts, const QString& key)
{
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor tint = color(t);
        return TintedBox::Look{withAlpha(tint, kBannerFill), {withAlpha(tint, 0.3), 1}, kBannerRadius};
    });
    box->setObjectName(key);
    auto* row = rowLayout(box, {kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding});
    row->addWidget(glyphLabel(glyph, kBannerIconSize, color), 0, Qt::AlignTop);
    // Hands the text column back through the reference parameter. The caller adds its labels to it
    // afterwards, and the box's layout owns it, so the caller must not delete it.
    texts = columnLayout(2);
    row->addLayout(texts, 1);
    return box;
}

QWidget* riskBanner(const npb::ApprovalEvent& event)
{
    QVBoxLayout* texts = nullptr;
    const ColorFn color = riskColor(event);
    TintedBox* box = banner(isHigh(event) ? QStringLiteral("warning_amber") : QStringLiteral("info_outline"), color,
        texts, QStringLiteral("tool_approval_risk_banner"));
    texts->addWidget(themedLabel(tolvane::tr(riskTextKey(event, "title")), styleLook(&TextTheme::titleSmall, color, 1.0, 700),
        QStringLiteral("tool_approval_risk_title")));
    texts->addWidget(themedLabel(tolvane::tr(riskTextKey(event, "body")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return box;
}

QWidget* reviewBanner(const llm::RunApprovalReview& review)
{
    // The starting values are those of a manual review, so a recommendation that is neither
    // approve nor reject, unspecified included, asks for one. The recommendation changes only the
    // glyph, the colour and the headline here; it does not press or enable a button.
    QString glyph = QStringLiteral("fact_check");
    ColorFn color = [](const ThemeData& t) { return t.colorScheme.primary; };
    QString headline = tolvane::tr(QStringLiteral("notification.tool_approval.review.manual"), QStringLiteral("只读审查要求人工复核"));
    if (review.recommendation() == llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_APPROVE) {
        glyph = QStringLiteral("recommend");
        color = [](const ThemeData& t) { return statusVisualOf(t).success; };
        headline = tolvane::tr(QStringLiteral("notification.tool_approval.review.approve"), QStringLiteral("只读审查建议批准"));
    } else if (review.recommendation() == llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_REJECT) {
        glyph = QStringLiteral("block");
        color = [](const ThemeData& t) { return statusVisualOf(t).error; };
        headline = tolvane::tr(QStringLiteral("notification.tool_approval.review.reject"), QStringLiteral("只读审查建议拒绝"));
    }
    // The names in braces must match the keys passed with each text, since the values are filled
    // in by name. An approved count of 3 replaces {approved} with "3".
    const QStringList lines{headline,
        tolvane::tr(QStringLiteral("notification.tool_approval.review.advisory"),
            QStringLiteral("建议不会自动授权；权限配置与你的决定始终优先。")),
        tolvane::tr(QStringLiteral("notification.tool_approval.review.parameter_summary"),
            QStringLiteral("Parameter evidence: {validation}; raw and Secret values excluded."),
            {{QStringLiteral("validation"), parameterValidationText(review.parameter_safety().validation_kind())}}),
        tolvane::tr(QStringLiteral("notification.tool_approval.review.history_summary"),
            QStringLiteral("Same capability history: {approved} approved, {rejected} rejected, {cancelled} cancelled."),
            {{QStringLiteral("approved"), QString::number(review.history_evidence().approved_count())},
                {QStringLiteral("rejected"), QString::number(review.history_evidence().rejected_count())},
                {QStringLiteral("cancelled"), QString::number(review.history_evidence().cancelled_count())}})};
    QVBoxLayout* texts = nullptr;
    TintedBox* box = banner(glyph, color, texts, QStringLiteral("tool_approval_review_banner"));
    texts->addWidget(themedLabel(joinedParts(lines, QStringLiteral("\n")), styleLook(&TextTheme::bodySmall, onSurface()),
        QStringLiteral("tool_approval_review_text")));
    return box;
}

QWidget* sourceBadge(const npb::ApprovalEvent& event)
{
    auto* chip = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.secondaryContainer, {t.colorScheme.outlineVariant, 1}, 6};
    });
    chip->setObjectName(QStringLiteral("tool_approval_source"));
    chip->setAccessibleName(tolvane::tr(QStringLiteral("notification.tool_approval.source.label")));
    auto* row = rowLayout(chip, {8, 4, 10, 4}, 4);
    row->addWidget(glyphLabel(QStringLiteral("account_tree"), 16, onSurfaceVariant()));
    row->addWidget(themedLabel(approvalSourceLabel(event.source()), styleLook(&TextTheme::labelMedium, onSurface())));
    // The chip sits in a holder with a stretch after it, so it keeps its own width instead of
    // filling the column. The object name stays on the chip, not on the returned widget.
    auto* holder = new QWidget;
    auto* line = rowLayout(holder, {0, 0, 0, 0});
    line->addWidget(chip);
    line->addStretch(1);
    return holder;
}

QWidget* lifecycleHookIdentity(const npb::ApprovalEvent& event)
{
    // Without hook details the notice takes the place of the identity under the same object name,
    // so a lookup by that name finds a widget in both cases.
    if (!event.has_lifecycle_hook())
        return scrollableCodeBox(
            tolvane::tr(QStringLiteral("notification.tool_approval.invalid_metadata"), QStringLiteral("Trusted host metadata is incomplete.")),
            codeLook(12, 400, onSurfaceVariant()), true, QStringLiteral("tool_approval_hook_identity"));
    const llm::RunLifecycleHookApprovalDetails& hook = event.lifecycle_hook();
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0});
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.lifecycle_hook_approval.once_only"),
                                      QStringLiteral("This approval applies only to this invocation. It does not change "
                                                     "the Permission Profile or authorize future calls.")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Each field gets its own line, which the code box keeps unwrapped. The event is shown by its
    // protobuf constant name; for a number the enum does not define, protobuf returns an empty
    // name and the line ends after "Event: ".
    const QString lines = QStringLiteral("Hook: ") + QString::fromStdString(hook.hook_id())
        + QStringLiteral("\nHandler: ") + QString::fromStdString(hook.handler_id()) + QStringLiteral("\nEvent: ")
        + QString::fromStdString(llm::LifecycleHookEventKind_Name(hook.event_kind())) + QStringLiteral("\nInvocation: ")
        + QString::fromStdString(hook.invocation_id());
    column->addWidget(scrollableCodeBox(lines, codeLook(12, 400, onSurfaceVariant()), true,
        QStringLiteral("tool_approval_hook_identity")));
    return block;
}

QLabel* sectionHeading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

// A free function because it runs while the base class is being built, before any member of the
// dialog exists. The body is still empty when it is wrapped here; buildContent fills the same
// widget later.
ResponsiveDialogSettings toolApprovalFrameFor(const npb::ApprovalEvent& event, QWidget* body, QPushButton* reject,
    QPushButton* approve)
{
    ResponsiveDialogSettings frame;
    frame.icon = headerIcon(event);
    frame.title = new DialogTitle(titleText(event));
    frame.content = new FittingScrollArea(body);
    frame.actions = {reject, approve};
    frame.semanticLabel = titleText(event);
    return frame;
}

// The icons go on before the dialog lays out its actions, so each button is sized with its icon.
QPushButton* rejectButton()
{
    QPushButton* button = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("notification.reject")),
        QStringLiteral("tool_approval_reject"));
    setButtonGlyph(button, QStringLiteral("close"));
    return button;
}

QPushButton* approveButton(const npb::ApprovalEvent& event)
{
    // High risk paints the approve button in the risk colour, the error colour of the status theme.
    QPushButton* button = appButton(isHigh(event) ? ButtonVariant::danger : ButtonVariant::filled,
        tolvane::tr(QStringLiteral("notification.approve")), QStringLiteral("tool_approval_approve"));
    // The pointer is not kept here: the dialog's constructor finds the icon again as a child of
    // the button.
    new ButtonBusyIcon(button, QStringLiteral("play_arrow"));
    return button;
}

// Wraps a fixed text in an exception so that timeouts and refusals pass through
// publicErrorMessage, the same route as errors caught from the call.
QString safeText(const char* what)
{
    return publicErrorMessage(std::make_exception_ptr(std::runtime_error(what)));
}

} // namespace

// Creates the body and the buttons first, because the base class needs them in its frame and the
// dialog needs the same pointers as members. The event is copied, not moved: approveButton(event)
// is an argument of the same call, argument order is not fixed, and a move could empty the event
// before the button reads its risk.
ToolApprovalDialog::ToolApprovalDialog(QWidget* parent, ProviderContainer& scope, npb::ApprovalEvent event)
    : ToolApprovalDialog(parent, scope, event, new QWidget, rejectButton(), approveButton(event))
{
}

// The frame reads the event parameter before it is moved, since the base class is initialised
// ahead of the members. hasValidHostMetadata_ is computed from event_, so event_ has to be
// declared before it.
ToolApprovalDialog::ToolApprovalDialog(QWidget* parent, ProviderContainer& scope, npb::ApprovalEvent event,
    QWidget* body, QPushButton* reject, QPushButton* approve)
    : ResponsiveDialog(parent, toolApprovalFrameFor(event, body, reject, approve))
    , scope_(scope)
    , event_(std::move(event))
    , hasValidHostMetadata_(approval_evidence::hasValidHostMetadata(event_))
    , reject_(reject)
    , approve_(approve)
{
    setObjectName(QStringLiteral("tool_approval_dialog"));
    // Must be set before the first setSubmitting, which uses it without a null test.
    approveIcon_ = approve_->findChild<ButtonBusyIcon*>();
    // An auto-default button can become the dialog's default button, and pressing Enter would then
    // send an answer.
    reject_->setAutoDefault(false);
    approve_->setAutoDefault(false);
    // Creates countdown_, errorLine_ and, for terminal commands, rememberBox_. The setSubmitting
    // and showCountdown calls below use them, so the content has to come first.
    buildContent(body);
    connect(reject_, &QPushButton::clicked, this, [this] { respond(false); });
    connect(approve_, &QPushButton::clicked, this, [this] { respond(true); });
    // Sets the starting state of the buttons: approve stays disabled from the beginning when the
    // host metadata is not valid.
    setSubmitting(false);
    // Shows the full time at once; the first tick comes only a second later.
    showCountdown();
    timer_ = clock().periodic(kTickMs, this, [this] { tick(); });
}

// Adds the sections from top to bottom: the risk and its reasons, the accesses, the review and the
// source, then what is to be run, and last the notices and the countdown. Sections without data
// are left out, so the column has no fixed number of rows. Called once, from the constructor.
void ToolApprovalDialog::buildContent(QWidget* body)
{
    auto* column = columnLayout(body, {0, 0, 0, 0}, kSectionGap);
    const bool terminal = event_.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND;
    column->addWidget(riskBanner(event_));
    if (!event_.risk_reasons().empty())
        column->addWidget(new ToolApprovalRiskReasons({event_.risk_reasons().begin(), event_.risk_reasons().end()},
            riskColor(event_)));
    if (!event_.required_accesses().empty())
        column->addWidget(new AgentResourceAccessList(
            {event_.required_accesses().begin(), event_.required_accesses().end()}));
    if (event_.has_review())
        column->addWidget(reviewBanner(event_.review()));
    column->addWidget(sourceBadge(event_));
    column->addWidget(sectionHeading(headingText(event_)));
    auto clipboard = scope_.read(textClipboardProvider);
    // The copy buttons keep this raw pointer in their click handlers, so the notifier has to live
    // as long as the dialog. The clipboard is passed on as a shared pointer instead.
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    if (terminal) {
        column->addWidget(copyableCodeBox(QString::fromStdString(event_.command()),
            QStringLiteral("notification.copy_command"), clipboard, feedback, QStringLiteral("tool_approval_command")));
    } else if (event_.kind() == npb::APPROVAL_KIND_LIFECYCLE_HOOK) {
        column->addWidget(lifecycleHookIdentity(event_));
    } else {
        // Also reached by an event of unspecified kind, which then shows a tool name but not the
        // arguments section below.
        const QString tool = event_.tool_name().empty() ? tolvane::tr(QStringLiteral("notification.tool_approval.unknown_tool"))
                                                        : QString::fromStdString(event_.tool_name());
        column->addWidget(scrollableCodeBox(tool, codeLook(13, 700, onSurface()), true,
            QStringLiteral("tool_approval_tool_name")));
    }
    if (event_.kind() == npb::APPROVAL_KIND_TOOL_CALL) {
        column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("notification.tool_approval.arguments"))));
        // Empty arguments are shown as an empty JSON object, and the copy button then copies "{}"
        // as well.
        const QString arguments =
            event_.arguments().empty() ? QStringLiteral("{}") : QString::fromStdString(event_.arguments());
        column->addWidget(copyableCodeBox(arguments, QStringLiteral("notification.copy_arguments"), clipboard, feedback,
            QStringLiteral("tool_approval_arguments")));
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.tool_approval.untrusted_hint")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (!event_.workspace().empty()) {
        column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("notification.terminal_approval.workspace"))));
        column->addWidget(scrollableCodeBox(QString::fromStdString(event_.workspace()),
            codeLook(11, 400, onSurfaceVariant()), true, QStringLiteral("tool_approval_workspace")));
    }
    if (terminal) {
        // Exists for terminal commands only, so rememberBox_ stays null for the other kinds and
        // users of it must test it. It starts unticked, and its callback keeps remember_ up to
        // date for respond.
        rememberBox_ = new DeclarationCheck(false,
            joinedParts({tolvane::tr(QStringLiteral("notification.terminal_approval.trust_pattern")),
                         tolvane::tr(QStringLiteral("notification.terminal_approval.trust_hint"))},
                        QStringLiteral("\n")),
            [this](bool ticked) { remember_ = ticked; }, QStringLiteral("tool_approval_remember"));
        column->addWidget(rememberBox_);
    }
    // Tells the user why approve is disabled; reject still works.
    if (!hasValidHostMetadata_) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.tool_approval.invalid_metadata"),
                                          QStringLiteral("Trusted host metadata is incomplete.")),
            styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return statusVisualOf(t).error; }, 1.0, 700),
            QStringLiteral("tool_approval_invalid_metadata")));
    }
    // Created without text; the constructor calls showCountdown to fill it as soon as the content
    // is complete.
    countdown_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("tool_approval_countdown"));
    countdown_->setAlignment(Qt::AlignCenter);
    column->addWidget(countdown_);
    errorLine_ = themedLabel(QString(),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).error; }, 1.0, 600),
        QStringLiteral("tool_approval_error"));
    // Stays hidden, and so takes no room in the column, until showError has a message to show.
    errorLine_->hide();
    column->addWidget(errorLine_);
}

// The single way to answer, used by both buttons and by tick when time is up. It returns at once;
// the result arrives later through sendAnswer or the wait timer.
void ToolApprovalDialog::respond(bool approved)
{
    // Without an id there is nothing the answer could refer to, so the dialog closes and sends
    // nothing.
    if (event_.approval_id().empty()) {
        finishWith(std::nullopt);
        return;
    }
    // One answer at a time: this also stops a click that arrives while the previous answer is
    // still under way.
    if (submitting_)
        return;
    setSubmitting(true);
    error_.clear();
    showError();
    // Each answer has its own number. If attempt_ is 4, this answer takes 5; a timeout moves
    // attempt_ on to 6, so a late reply to 5 no longer matches, and the next try takes 7.
    const quint64 attempt = ++attempt_;
    // The tick is not sent as it stands: rememberFor combines it with the kind of request and the
    // answer given.
    const bool remember = rememberFor(event_.kind() == npb::APPROVAL_KIND_TERMINAL_COMMAND, approved, remember_);
    // The call itself goes on after the wait ends; only the dialog stops waiting for it.
    answerWait_ = clock().singleShot(kAnswerWaitMs, this, [this, attempt] {
        // sendAnswer and failAnswer cancel this wait when they settle an attempt; the comparison
        // also keeps it from failing a newer one.
        if (attempt == attempt_)
            failAnswer(safeText("approval answer timed out"));
    });
    // Launched after the wait is set, because a QCoro task runs at once up to its first
    // suspension. A call that finished immediately would otherwise find no wait to cancel, and the
    // wait would start after the dialog had finished.
    launchGuarded(sendAnswer(attempt, approved, remember));
}

// Sends one answer and applies its result, if the dialog still exists and still waits for this
// attempt. Everything needed after the suspension is a local, because the dialog can be destroyed
// in the meantime.
QCoro::Task<void> ToolApprovalDialog::sendAnswer(quint64 attempt, bool approved, bool remember)
{
    // Becomes null when the dialog is destroyed. After the co_await, members are reached only
    // through it and only after it has been tested.
    QPointer<ToolApprovalDialog> self(this);
    // A reference taken from the member, so it stays usable without the dialog, but the container
    // itself must outlive the call.
    ProviderContainer& scope = scope_;
    // A copy in the coroutine frame keeps the id strings valid for the whole call, whatever
    // happens to event_.
    const npb::ApprovalEvent event = event_;
    bool accepted = false;
    try {
        auto call = scope.read(notificationListProvider)
                        .respondToApproval(event.approval_id(), approved, remember, event.space_id());
        accepted = co_await call;
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        // An error from an attempt that has already timed out is dropped, so it cannot replace the
        // message or the state of a newer try.
        if (self && self->attempt_ == attempt)
            self->failAnswer(message);
        co_return;
    }
    // The same test for a normal return. A reply that comes after the timeout does not close the
    // dialog, which by then shows the timeout message and accepts a new answer.
    if (!self || self->attempt_ != attempt)
        co_return;
    // Stopped before the dialog finishes, so the timeout cannot report a failure for an answer
    // that has arrived.
    self->answerWait_.cancel();
    if (!accepted) {
        // The node agent refused the answer: the dialog still closes, but says so.
        scope.read(appFeedbackProvider)
            .error(tolvane::tr(QStringLiteral("notification.terminal_approval.respond_failed"), std::nullopt,
                {{QStringLiteral("error"), safeText("approval answer refused")}}));
    }
    // Reached for accepted and refused answers alike. The result carries no value, so a caller
    // cannot read the decision from it.
    self->finishWith(std::nullopt);
}

// Ends an attempt that timed out or threw, and makes the dialog ready for another one.
void ToolApprovalDialog::failAnswer(const QString& message)
{
    // Whichever comes first, timeout or exception, retires the number, so the other finds a
    // mismatch and does nothing.
    ++attempt_;
    answerWait_.cancel();
    error_ = tolvane::tr(QStringLiteral("notification.terminal_approval.respond_failed"), std::nullopt,
        {{QStringLiteral("error"), message}});
    // Enables the buttons again, but approve only if the host metadata is valid.
    setSubmitting(false);
    showError();
}

void ToolApprovalDialog::tick()
{
    if (submitting_) {
        // Kept as specified: a tick during an answer ends the countdown for good.
        timer_.cancel();
        return;
    }
    // Stops at 1, so zero is never displayed: with 2 seconds left, one tick shows 1 and the next
    // one sends the denial. A start of n seconds therefore lasts n ticks.
    if (remainingSeconds_ > 1) {
        --remainingSeconds_;
        showCountdown();
        return;
    }
    // Cancelled before the denial is sent, so the countdown sends it once and does not repeat it
    // if the answer fails.
    timer_.cancel();
    respond(false);
}

// Keeps the flag, the buttons, the busy icon and the checkbox in step. Change submitting_ only
// through here, or the controls and the guard in respond will disagree.
void ToolApprovalDialog::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    reject_->setEnabled(!submitting);
    // The metadata condition is applied again on each call, so the end of a failed attempt cannot
    // enable approve for an incomplete request.
    approve_->setEnabled(!submitting && hasValidHostMetadata_);
    approveIcon_->setBusy(submitting);
    if (rememberBox_)
        rememberBox_->setEnabled(!submitting);
}

void ToolApprovalDialog::showCountdown()
{
    countdown_->setText(tolvane::tr(QStringLiteral("notification.terminal_approval.auto_deny_seconds"), std::nullopt,
        {{QStringLiteral("seconds"), QString::number(remainingSeconds_)}}));
    // The limit itself counts as urgent: the label changes when the remaining time equals
    // kUrgentSeconds, not one second later.
    const bool urgent = remainingSeconds_ <= kUrgentSeconds;
    QFont font = countdown_->font();
    font.setBold(urgent);
    countdown_->setFont(font);
    setLabelColor(countdown_, urgent ? statusVisual(this).error : QColor());
    // Stores the state as a dynamic property, so it can be read from the label without comparing
    // fonts or colours.
    countdown_->setProperty("urgent", urgent);
}

// Mirrors error_ into the label. respond clears error_ and calls this first, so an old message
// disappears as soon as a new try starts.
void ToolApprovalDialog::showError()
{
    errorLine_->setText(error_);
    errorLine_->setVisible(!error_.isEmpty());
}

} // namespace tolvane
