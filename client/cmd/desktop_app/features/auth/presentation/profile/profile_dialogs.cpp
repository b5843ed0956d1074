/*
 * Opens the three account dialogs and runs their requests. Each open function builds a form, hands
 * it to show, and connects submitRequested to a handler that checks the fields and then launches a
 * coroutine. The coroutine starts the AuthNotifier call, waits for it, tells the dialog the
 * outcome through finishWith, and reports through the shared feedback notifier. A dialog may be
 * gone by the time an answer comes, so the coroutines hold it in a QPointer; the ProviderContainer
 * is held by plain pointer or reference and must outlive dialogs and requests.
 */
#include "features/auth/presentation/profile/profile_dialogs.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/login/login_input_rules.h"
#include "features/auth/presentation/profile/profile_dialog_fields.h"
#include "features/auth/presentation/profile/profile_form_dialog.h"
#include "features/auth/presentation/profile/profile_form_rules.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/real_name_status_provider.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kFieldSpacing = 12;

QVBoxLayout* formColumn(QWidget* form)
{
    auto* column = columnLayout(form, {0, 0, 0, 0}, kFieldSpacing);
    return column;
}

// The dialog is parented to the context's top-level window, or to nothing when `context` is null.
// It is shown without blocking, so callers connect their signals right after this returns.
// WA_DeleteOnClose frees it when it closes, so a caller that keeps the returned pointer should
// hold it in a QPointer.
ProfileFormDialog* show(QWidget* context, ProviderContainer& scope, ProfileFormDialog::Form form)
{
    auto* dialog = new ProfileFormDialog(context ? context->window() : nullptr, scope, std::move(form));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

// On success `message` is ignored. On failure a non-empty message wins over the default: an empty
// one gives the text of failureKey, "Wrong password" is shown as it stands.
void report(ProviderContainer& scope, bool success, const QString& successText, const QString& message,
            const QString& failureKey, const QString& failureDefault)
{
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    if (success) {
        feedback.success(successText);
    } else {
        feedback.error(message.isEmpty() ? tolvane::tr(failureKey, failureDefault) : message);
    }
}

void wipe(QString& secret)
{
    secret.fill(QLatin1Char('\0'));
    secret.clear();
}

// The strings are taken by value because the coroutine outlives the click that started it, and
// they have to live in its own frame. `dialog` is tested after the wait, as it may have been
// closed and deleted meanwhile.
QCoro::Task<void> verifyRealName(QPointer<ProfileFormDialog> dialog, ProviderContainer* scope, QString name,
                                 QString idCard)
{
    // The action is given the ID card first and the name second, the reverse of this function's
    // parameters; both are QString, so a swap would still compile. The call has to come before the
    // wipes, which leave both strings empty.
    auto call = scope->read(authNotifierProvider).verifyRealName(idCard, name);
    wipe(idCard);
    wipe(name);
    const VerifyRealNameResult result = co_await std::move(call);
    if (dialog) {
        dialog->finishWith(result.success);
    }
    if (result.success) {
        // A success means that the application was handed in, not that it was approved, hence the
        // info message. The reload lets those who listen to the status, such as the profile page,
        // show the new state.
        scope->read(realNameStatusProvider).reload();
        scope->read(appFeedbackProvider)
            .info(tolvane::tr(QStringLiteral("auth.real_name_submitted"), QStringLiteral("实名认证已提交")));
    } else {
        report(*scope, false, {}, result.message, QStringLiteral("auth.submit_failed"), QStringLiteral("提交失败"));
    }
}

QCoro::Task<void> changePassword(QPointer<ProfileFormDialog> dialog, ProviderContainer* scope, QString current,
                                 QString next)
{
    // New password first, current one second, again the reverse of the parameters. Only digests
    // are passed on, and they have to be computed before both strings are wiped.
    auto call = scope->read(authNotifierProvider).changePassword(passwordDigest(next), passwordDigest(current));
    wipe(current);
    wipe(next);
    const ChangePasswordResult result = co_await std::move(call);
    if (dialog) {
        dialog->finishWith(result.success);
    }
    report(*scope, result.success, tolvane::tr(QStringLiteral("auth.password_changed"), QStringLiteral("密码已修改")),
           result.message, QStringLiteral("auth.password_change_failed"), QStringLiteral("修改失败"));
}

QCoro::Task<void> deleteAccount(QPointer<ProfileFormDialog> dialog, ProviderContainer* scope, QString password,
                                std::function<void()> onDeleted)
{
    auto call = scope->read(authNotifierProvider).deleteAccount(passwordDigest(password));
    wipe(password);
    const DeleteAccountResult result = co_await std::move(call);
    if (dialog) {
        dialog->finishWith(result.success);
    }
    // onDeleted runs even when the dialog is already gone, since the account is deleted all the
    // same; an empty function is skipped. The report after it needs only the container, so it does
    // not depend on the page that onDeleted may leave.
    if (result.success && onDeleted) {
        onDeleted();
    }
    report(*scope, result.success, tolvane::tr(QStringLiteral("auth.account_deleted"), QStringLiteral("账户已注销")),
           result.message, QStringLiteral("auth.account_delete_failed"), QStringLiteral("注销失败"));
}

}  // namespace

ProfileFormDialog* openRealNameVerifyDialog(QWidget* context, ProviderContainer& scope)
{
    auto* form = new QWidget;
    QVBoxLayout* column = formColumn(form);
    column->addWidget(noticeBox(QStringLiteral("info"), {},
        tolvane::tr(QStringLiteral("auth.real_name.privacy_notice"),
                    QStringLiteral("您的实名信息将加密传输并安全存储，仅用于身份验证，不会泄露给第三方。")),
        [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    QLineEdit* name = addField(column,
        tolvane::tr(QStringLiteral("auth.real_name.real_name_label"), QStringLiteral("真实姓名")),
        QStringLiteral("real_name_name"),
        tolvane::tr(QStringLiteral("auth.real_name.real_name_hint"), QStringLiteral("请输入身份证上的姓名")));
    QLineEdit* idCard = addField(column,
        tolvane::tr(QStringLiteral("auth.real_name.id_card_input_label"), QStringLiteral("身份证号码")),
        QStringLiteral("real_name_id_card"),
        tolvane::tr(QStringLiteral("auth.real_name.id_card_hint"), QStringLiteral("18 位身份证号码")));
    // The pattern restricts the characters and not the length: it also accepts an empty or
    // half-typed number, while typing "a" has no effect. The length limit is set separately below.
    // The field owns the validator, so both go together.
    idCard->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9Xx]*")), idCard));
    idCard->setMaxLength(kIdCardLength);
    // textChanged has not fired yet for the empty field, so the first count is written by hand.
    // After "110" is typed the handler turns the leading 0 into 3.
    QLabel* counter = themedLabel(QStringLiteral("0/%1").arg(kIdCardLength),
                                  styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("real_name_id_card_counter"));
    counter->setAlignment(Qt::AlignRight);
    column->addWidget(counter);
    QObject::connect(idCard, &QLineEdit::textChanged, counter, [counter](const QString& text) {
        counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kIdCardLength));
    });

    ProfileFormDialog* dialog = show(context, scope,
        {tolvane::tr(QStringLiteral("auth.real_name"), QStringLiteral("实名认证")), QStringLiteral("verified_user"), false,
         form, tolvane::tr(QStringLiteral("auth.real_name.submit"), QStringLiteral("提交认证")),
         QStringLiteral("real_name_submit")});
    QObject::connect(dialog, &ProfileFormDialog::submitRequested, dialog, [dialog, &scope, name, idCard] {
        if (auto error = realNameFormError(name->text(), idCard->text())) {
            scope.read(appFeedbackProvider).error(*error);
            return;
        }
        // The check above saw the text as typed; the request gets it trimmed, so " Ada " is sent
        // as "Ada".
        launchGuarded(verifyRealName(dialog, &scope, name->text().trimmed(), idCard->text().trimmed()));
    });
    return dialog;
}

ProfileFormDialog* openChangePasswordDialog(QWidget* context, ProviderContainer& scope)
{
    auto* form = new QWidget;
    QVBoxLayout* column = formColumn(form);
    QLineEdit* current = addPasswordField(column,
        tolvane::tr(QStringLiteral("auth.current_password"), QStringLiteral("当前密码")),
        QStringLiteral("change_password_current"));
    QLineEdit* next = addPasswordField(column,
        tolvane::tr(QStringLiteral("auth.new_password_min_length"), QStringLiteral("新密码（至少 8 位）")),
        QStringLiteral("change_password_new"));
    QLineEdit* confirmation = addPasswordField(column,
        tolvane::tr(QStringLiteral("auth.confirm_new_password"), QStringLiteral("确认新密码")),
        QStringLiteral("change_password_confirm"));

    ProfileFormDialog* dialog = show(context, scope,
        {tolvane::tr(QStringLiteral("auth.change_password"), QStringLiteral("修改密码")), QStringLiteral("lock_reset"),
         false, form, tolvane::tr(QStringLiteral("auth.change_password.confirm"), QStringLiteral("确认修改")),
         QStringLiteral("change_password_submit")});
    QObject::connect(dialog, &ProfileFormDialog::submitRequested, dialog, [dialog, &scope, current, next, confirmation] {
        // The confirmation serves this check only and is not sent. The passwords are passed on
        // untrimmed, since a space can be part of one.
        if (auto error = passwordChangeError(current->text(), next->text(), confirmation->text())) {
            scope.read(appFeedbackProvider).error(*error);
            return;
        }
        launchGuarded(changePassword(dialog, &scope, current->text(), next->text()));
    });
    return dialog;
}

ProfileFormDialog* openDeleteAccountDialog(QWidget* context, ProviderContainer& scope, std::function<void()> onDeleted)
{
    auto* form = new QWidget;
    QVBoxLayout* column = formColumn(form);
    column->addWidget(noticeBox(QStringLiteral("warning"),
        tolvane::tr(QStringLiteral("auth.delete_account.warning_title"), QStringLiteral("此操作不可逆！")),
        tolvane::tr(QStringLiteral("auth.delete_account.warning_body"),
                    QStringLiteral("注销后将永久删除：\n• 您的账户信息\n• 所有空间证书\n• 全部相关数据")),
        [](const ThemeData& theme) { return theme.colorScheme.error; }));
    QLineEdit* password = addPasswordField(column,
        tolvane::tr(QStringLiteral("auth.delete_account.password_label"), QStringLiteral("输入密码确认")),
        QStringLiteral("delete_account_password"));
    // The phrase is shown as a placeholder, which leaves text() empty, so the user has to type it.
    // The default label spells the phrase out while the placeholder takes it from
    // kDeleteAccountConfirmation, so a change of the constant needs the label text changed too.
    QLineEdit* confirmation = addField(column,
        tolvane::tr(QStringLiteral("auth.delete_account.confirm_label"), QStringLiteral("输入 \"DELETE MY ACCOUNT\" 确认")),
        QStringLiteral("delete_account_confirmation"), QString::fromLatin1(kDeleteAccountConfirmation));

    ProfileFormDialog* dialog = show(context, scope,
        {tolvane::tr(QStringLiteral("auth.delete_account"), QStringLiteral("注销账户")), QStringLiteral("warning"), true,
         form, tolvane::tr(QStringLiteral("auth.delete_account.confirm"), QStringLiteral("确认注销")),
         QStringLiteral("delete_account_submit")});
    QObject::connect(dialog, &ProfileFormDialog::submitRequested, dialog,
                     [dialog, &scope, password, confirmation, onDeleted] {
                         if (auto error = accountDeletionError(password->text(), confirmation->text())) {
                             scope.read(appFeedbackProvider).error(*error);
                             return;
                         }
                         launchGuarded(deleteAccount(dialog, &scope, password->text(), onDeleted));
                     });
    // Enter in the typed confirmation deletes once what the button would send is right, as in the
    // other typed confirmations; before, it does nothing (the button says what is missing).
    QObject::connect(confirmation, &QLineEdit::returnPressed, dialog, [dialog, password, confirmation] {
        // An empty result of accountDeletionError means that nothing is missing. click() takes the
        // button's own path, so the handler above stays the one place that starts the deletion.
        if (dialog->submitButton()->isEnabled() && !accountDeletionError(password->text(), confirmation->text())) {
            dialog->submitButton()->click();
        }
    });
    return dialog;
}

}  // namespace tolvane
