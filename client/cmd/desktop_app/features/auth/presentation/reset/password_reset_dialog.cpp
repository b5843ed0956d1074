/*
 * Runs the reset as a small state machine: codeSent_ picks the step, busy_ marks a running call,
 * and render() derives the controls from these and message_. The primary button starts
 * requestCode() or complete(), which check the input, set busy_ and launch a static coroutine.
 * That coroutine awaits the notifier, then shows its message, moves to the second step or closes
 * the dialog with result_. After changing a flag, call render(), or the controls go stale.
 */
#include "features/auth/presentation/reset/password_reset_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/router/kept_focus.h"
#include "core/state/provider_container.h"
#include "core/utils/secret_wipe.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "features/auth/presentation/login/auth_text_field.h"
#include "features/auth/presentation/login/login_input_rules.h"
#include "features/auth/state/auth_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {
constexpr int kFieldSpacing = 12;
constexpr double kSpinnerStroke = 2;

}  // namespace

// Static because it runs before the base class exists: ResponsiveDialog needs the finished frame,
// so the public constructor builds the parts first and delegates to the private one. Nothing here
// may depend on a dialog instance.
PasswordResetDialog::Parts PasswordResetDialog::buildParts(const QString& initialEmail)
{
    auto* body = new QWidget;
    body->setMaximumWidth(kContentWidth);
    auto* column = columnLayout(body, {0, 0, 0, 0}, kFieldSpacing);

    ThemedTextField* email = authTextField(tolvane::tr(QStringLiteral("auth.email"), QStringLiteral("邮箱")), QStringLiteral("auth_password_reset_email"));
    email->lineEdit()->setText(initialEmail);
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(email);

    auto* secondStep = new QWidget;
    auto* stepColumn = columnLayout(secondStep, {0, 0, 0, 0}, kFieldSpacing);
    ThemedTextField* code = authTextField(tolvane::tr(QStringLiteral("auth.password_reset_code"), QStringLiteral("重置代码")),
                                          QStringLiteral("auth_password_reset_code"));
    code->lineEdit()->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    ThemedTextField* newPassword = authPasswordField(tolvane::tr(QStringLiteral("auth.new_password_min_length"), QStringLiteral("新密码（至少 8 位）")),
        QStringLiteral("auth_password_reset_new_password"), false);
    ThemedTextField* confirmation = authPasswordField(tolvane::tr(QStringLiteral("auth.confirm_new_password"), QStringLiteral("确认新密码")),
        QStringLiteral("auth_password_reset_confirm_password"), false);
    for (QWidget* field : {static_cast<QWidget*>(code), static_cast<QWidget*>(newPassword),
                           static_cast<QWidget*>(confirmation)}) {
        stepColumn->addWidget(field);
    }
    column->addWidget(secondStep);

    auto* message = new QLabel;
    message->setObjectName(QStringLiteral("auth_password_reset_message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    column->addWidget(message);

    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("auth_password_reset_cancel"));
    // The label stays empty here; render() sets it, along with the object name, for the current
    // step.
    auto* primary = appButton(ButtonVariant::filled, QString(), QStringLiteral("auth_password_reset_request"));
    // The spinner stands in the label's place while a request runs.
    auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor(), primary);
    spinner->setObjectName(QStringLiteral("auth_password_reset_spinner"));
    spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner->hide();
    // In a QDialog, Enter in a text field would otherwise press an auto-default button.
    for (auto* button : {cancel, primary}) {
        button->setAutoDefault(false);
    }

    ResponsiveDialogSettings frame = titledDialogSettings(tolvane::tr(QStringLiteral("auth.forgot_password"), QStringLiteral("找回密码")),
        body, {cancel, primary}, {.scrollable = true});
    frame.shapeRadius = DialogMetrics::appDialogRadius;
    return Parts{frame, email->lineEdit(), secondStep, code->lineEdit(), newPassword->lineEdit(),
                 confirmation->lineEdit(), message, cancel, primary, spinner};
}

PasswordResetDialog::PasswordResetDialog(QWidget* parent, ProviderContainer& scope, const QString& initialEmail)
    : PasswordResetDialog(parent, scope, buildParts(initialEmail))
{
}

PasswordResetDialog::PasswordResetDialog(QWidget* parent, ProviderContainer& scope, Parts parts)
    : ResponsiveDialog(parent, parts.frame),
      scope_(scope),
      parts_(parts),
      hold_(new BusyFocusHold(this, {parts_.primary, parts_.email, parts_.code, parts_.newPassword, parts_.confirmation,
                                     parts_.cancel}))
{
    connect(parts_.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    // One button serves both steps; codeSent_ is read at the click, so the connection never has to
    // change.
    connect(parts_.primary, &QPushButton::clicked, this, [this] { codeSent_ ? complete() : requestCode(); });
    // textEdited reports typing only, not setText() or clear(), so emptying the password fields in
    // complete() does not count as an edit.
    for (QLineEdit* edit : {parts_.email, parts_.code, parts_.newPassword, parts_.confirmation}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { clearErrorMessage(); });
    }
    render();
}

// The result lives in a shared value because WA_DeleteOnClose may destroy the dialog before this
// coroutine resumes. After a cancel it is still empty, since result_ is set only on success.
QCoro::Task<std::optional<CompletedPasswordReset>> PasswordResetDialog::ask(QWidget* parent, ProviderContainer& scope,
                                                                           QString initialEmail)
{
    QPointer<PasswordResetDialog> dialog = new PasswordResetDialog(parent, scope, initialEmail);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Taken when the answer comes, before the dialog can be deleted.
    auto result = std::make_shared<std::optional<CompletedPasswordReset>>();
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
                     [result, raw = dialog.data()] { *result = raw->result(); });
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    std::optional<CompletedPasswordReset> completed = *result;
    co_return completed;
}

void PasswordResetDialog::requestCode()
{
    const QString email = parts_.email->text().trimmed();
    if (!isValidEmail(email)) {
        setMessage(tolvane::tr(QStringLiteral("auth.email_invalid"), QStringLiteral("请输入有效的邮箱地址")), true);
        return;
    }
    // Set before the launch, so the button is already disabled when the call starts and a second
    // click cannot send another request.
    busy_ = true;
    render();
    launchGuarded(runRequest(QPointer<PasswordResetDialog>(this), scope_.read(authNotifierProvider), email));
}

QCoro::Task<void> PasswordResetDialog::runRequest(QPointer<PasswordResetDialog> self, AuthNotifier& auth, QString email)
{
    auto call = auth.requestPasswordReset(email);
    const PasswordResetResult result = co_await std::move(call);
    if (!self) {
        co_return;
    }
    // Both flags must change before setMessage(), which renders from them. A failure leaves
    // codeSent_ false, so the address can be edited and sent again; a success opens the second
    // step.
    self->busy_ = false;
    self->codeSent_ = result.success;
    self->setMessage(result.message, !result.success);
}

void PasswordResetDialog::complete()
{
    QString password = parts_.newPassword->text();
    QString confirmation = parts_.confirmation->text();
    const std::optional<InputFailure> failure =
        passwordResetInputFailure({parts_.code->text(), password, confirmation});
    // Only the local strings are wiped on this path. The fields keep their text, so the user can
    // correct one entry without typing all of them again.
    if (failure) {
        wipeSecret(password);
        wipeSecret(confirmation);
        setMessage(tolvane::tr(failure->key, failure->fallback), true);
        return;
    }
    // The digest has to be taken before the wipe, as it reads the password; from here on only the
    // digest is passed along.
    QString digest = passwordDigest(password);
    wipeSecret(password);
    wipeSecret(confirmation);
    // Emptied before the call runs, so after a refused reset both passwords must be typed again,
    // while the code stays in its field.
    parts_.newPassword->clear();
    parts_.confirmation->clear();
    busy_ = true;
    render();
    launchGuarded(runComplete(QPointer<PasswordResetDialog>(this), scope_.read(authNotifierProvider),
                              parts_.email->text().trimmed(), std::move(digest), parts_.code->text().trimmed()));
}

// Takes its strings by value, since they must survive the suspension. The email is not moved into
// the call because result_ needs it afterwards.
QCoro::Task<void> PasswordResetDialog::runComplete(QPointer<PasswordResetDialog> self, AuthNotifier& auth,
                                                   QString email, QString digest, QString code)
{
    // Moved, not copied: the notifier wipes what it is handed once the call is made.
    auto call = auth.completePasswordReset(email, std::move(digest), std::move(code));
    const PasswordResetResult result = co_await std::move(call);
    if (!self) {
        co_return;
    }
    // result_ comes before finishWith(), as ask() copies it when the dialog answers. busy_ stays
    // true on this path, so the controls are not enabled again while the dialog closes.
    if (result.success) {
        self->result_ = CompletedPasswordReset{email, result.message};
        self->finishWith(true);
        co_return;
    }
    // codeSent_ is left true, so a failed reset stays on the second step and can be tried again
    // with another code.
    self->busy_ = false;
    self->setMessage(result.message, true);
}

// An empty message, which the node agent may send, is stored as it is; render() then hides the
// label.
void PasswordResetDialog::setMessage(const QString& message, bool isError)
{
    message_ = message;
    messageIsError_ = isError;
    render();
}

// Only errors vanish on typing. The notice that followed a successful code request stays while the
// code is entered.
void PasswordResetDialog::clearErrorMessage()
{
    if (message_ && messageIsError_) {
        message_.reset();
        render();
    }
}

// Safe to repeat with unchanged flags. The order matters: focus is held before controls are
// disabled, because Qt takes focus away from a disabled widget, and released only after they are
// enabled again.
void PasswordResetDialog::render()
{
    if (busy_) {
        hold_->hold();
    }
    // Locked for good once a code was sent, so complete() uses the same address the code was
    // requested for.
    parts_.email->setEnabled(!codeSent_ && !busy_);
    parts_.secondStep->setVisible(codeSent_);
    for (QLineEdit* edit : {parts_.code, parts_.newPassword, parts_.confirmation}) {
        edit->setEnabled(!busy_);
    }
    const bool showMessage = message_ && !message_->isEmpty();
    parts_.message->setVisible(showMessage);
    if (showMessage) {
        parts_.message->setText(*message_);
        const StatusVisualTheme& status = statusVisual(this);
        setLabelColor(parts_.message, messageIsError_ ? status.errorText : status.successText);
    }
    parts_.message->setProperty("isError", messageIsError_);
    parts_.cancel->setEnabled(!busy_);
    parts_.primary->setEnabled(!busy_);
    // The name follows the step, so code that finds the button by name must use the one for the
    // current step.
    parts_.primary->setObjectName(codeSent_ ? QStringLiteral("auth_password_reset_complete")
                                            : QStringLiteral("auth_password_reset_request"));
    parts_.primary->setText(busy_ ? QString()
                            : codeSent_ ? tolvane::tr(QStringLiteral("auth.password_reset_complete"), QStringLiteral("重置密码"))
                                        : tolvane::tr(QStringLiteral("auth.password_reset_send_code"), QStringLiteral("发送重置代码")));
    parts_.spinner->setVisible(busy_);
    if (busy_) {
        // The spinner is in no layout, so it is centred by hand: an 18 px spinner on a 100 px
        // button sits at x = 41.
        const QSize side = parts_.spinner->size();
        parts_.spinner->move((parts_.primary->width() - side.width()) / 2, (parts_.primary->height() - side.height()) / 2);
    }
    if (!busy_) {
        // Read before release(), which ends the hold. Focus moves to the code field once, and only
        // if it is still inside this dialog; a later failed reset therefore does not pull it back
        // there.
        const bool held = hold_->holding();
        hold_->release();
        // The code is on its way: the step it opens starts at its first field.
        if (held && codeSent_ && !codeStepEntered_ && isAncestorOf(KeptFocus::inWindowOf(this))) {
            codeStepEntered_ = true;
            parts_.code->setFocus(Qt::OtherFocusReason);
        }
    }
    // The second step makes the content taller; the frame fits it once the layout has settled.
    if (parts_.secondStep->isVisible() != shownStep_) {
        shownStep_ = parts_.secondStep->isVisible();
        QTimer::singleShot(0, this, [this] { fitToWindow(); });
    }
}

}  // namespace tolvane
