// What the sign-in page says of a form not yet complete, and where it puts the focus then.

#include "features/auth/presentation/login/login_page.h"

#include "core/i18n/tr.h"
#include "core/utils/secret_wipe.h"
#include "features/auth/presentation/login/auth_captcha_field.h"
#include "features/auth/presentation/login/referral_registration_field.h"
#include "features/auth/state/auth_notifier.h"

#include <QApplication>
#include <QLineEdit>

namespace tolvane {

std::optional<InputFailure> LoginPage::loginGap() const
{
    QString password = loginPassword_->text();
    QString answer = loginCaptchaField_->answerEdit()->text().trimmed();
    std::optional<InputFailure> gap =
        signInInputFailure({loginEmail_->text().trimmed(), password, loginCaptcha_.has_value(), answer});
    wipeSecret(password);
    wipeSecret(answer);
    return gap;
}

std::optional<InputFailure> LoginPage::registrationGap() const
{
    QString password = registerPassword_->text();
    QString confirmation = registerConfirmation_->text();
    QString answer = registerCaptchaField_->answerEdit()->text().trimmed();
    std::optional<InputFailure> gap = registrationInputFailure(
        {registerEmail_->text().trimmed(), password, confirmation, registerCaptcha_.has_value(), answer});
    wipeSecret(password);
    wipeSecret(confirmation);
    wipeSecret(answer);
    return gap;
}

QLineEdit* LoginPage::fieldOf(const InputFailure& gap, Tab tab) const
{
    const bool signIn = tab == signInTab;
    if (gap.key.startsWith(QLatin1String("auth.email"))) {
        return signIn ? loginEmail_ : registerEmail_;
    }
    if (gap.key == QLatin1String("auth.password_mismatch")) {
        return registerConfirmation_;
    }
    if (gap.key.startsWith(QLatin1String("auth.password"))) {
        return signIn ? loginPassword_ : registerPassword_;
    }
    return (signIn ? loginCaptchaField_ : registerCaptchaField_)->answerEdit();
}

// Enter in a field sends a form that passes its checks, and runs the checks (which say what is
// missing) when the first gap is in this field or one above it: a gap only in the fields still
// to come says nothing yet, as the user is on the way there.
bool LoginPage::enterChecks(QLineEdit* field) const
{
    if (auth().state().isLoading)
        return false;
    const Tab tab = currentTab();
    const std::optional<InputFailure> gap = tab == signInTab ? loginGap() : registrationGap();
    if (!gap)
        return true;
    const QList<QLineEdit*> order = tab == signInTab
        ? QList<QLineEdit*>{loginEmail_, loginPassword_, loginCaptchaField_->answerEdit()}
        : QList<QLineEdit*>{registerEmail_, registerPassword_, registerConfirmation_, registerDisplayName_,
              referral_->codeEdit(), registerCaptchaField_->answerEdit()};
    return order.indexOf(fieldOf(*gap, tab)) <= order.indexOf(field);
}

void LoginPage::showGap(const InputFailure& gap, Tab tab)
{
    showError(tolvane::tr(gap.key, gap.fallback));
    // The field the words name takes the keyboard, so what is missing is typed where it goes.
    fieldOf(gap, tab)->setFocus(Qt::OtherFocusReason);
}

void LoginPage::takeFocusAfterRefusal()
{
    // The password went with the attempt; the focus goes where it is typed again, unless the user
    // has moved on to another window meanwhile.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() == window()) {
        loginPassword_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace tolvane
