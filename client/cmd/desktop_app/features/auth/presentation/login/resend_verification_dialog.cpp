#include "features/auth/presentation/login/resend_verification_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "features/auth/presentation/login/auth_text_field.h"
#include "features/auth/presentation/login/login_input_rules.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {
constexpr int kSpacing = 8;
}

ResendVerificationDialog::Parts ResendVerificationDialog::buildParts(const QString& initialEmail)
{
    const QString title = tolvane::tr(QStringLiteral("auth.resend_verification_dialog_title"),
                                      QStringLiteral("重新发送验证邮件"));
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, kSpacing);
    ThemedTextField* email = authTextField(tolvane::tr(QStringLiteral("auth.email"), QStringLiteral("邮箱")),
                                           QStringLiteral("auth_resend_verification_email"));
    email->lineEdit()->setText(initialEmail);
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(email);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("auth.resend_verification_dialog_hint"),
                                              QStringLiteral("输入注册邮箱，我们会发送一封新的验证邮件。")),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")));
    auto* resend = appButton(ButtonVariant::filled,
                             tolvane::tr(QStringLiteral("auth.resend_verification"), QStringLiteral("重新发送验证邮件")),
                             QStringLiteral("auth_resend_verification"));
    for (auto* button : {cancel, resend}) {
        button->setAutoDefault(false);
    }
    ResponsiveDialogSettings frame = titledDialogSettings(title, body, {cancel, resend});
    frame.shapeRadius = DialogMetrics::appDialogRadius;
    return Parts{frame, email->lineEdit(), cancel, resend};
}

ResendVerificationDialog::ResendVerificationDialog(QWidget* parent, const QString& initialEmail)
    : ResendVerificationDialog(parent, buildParts(initialEmail))
{
}

ResendVerificationDialog::ResendVerificationDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame),
      email_(parts.email)
{
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts.resend, &QPushButton::clicked, this, [this] {
        const QString email = email_->text().trimmed();
        if (isValidEmail(email)) {
            result_ = email;
            finishWith(true);
        }
    });
}

QCoro::Task<std::optional<QString>> ResendVerificationDialog::ask(QWidget* parent, QString initialEmail)
{
    QPointer<ResendVerificationDialog> dialog = new ResendVerificationDialog(parent, initialEmail);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QTimer::singleShot(0, dialog, [dialog] { dialog->emailEdit()->setFocus(); });
    // Taken when the answer comes, before the dialog can be deleted.
    auto result = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
                     [result, raw = dialog.data()] { *result = raw->result(); });
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    std::optional<QString> email = *result;
    co_return email;
}

}  // namespace tolvane
