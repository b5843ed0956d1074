#pragma once

// The sign-in and registration page: two tabs, one error and one success banner, and a Close
// button. It drives AuthNotifier and shows its progress and messages; it never calls the auth
// service itself. The sign-in dialog hosts it, and so do the referral and invitation pages.
//
//   auto* page = new LoginPage(scope, [dialog] { dialog->finishWith(true); });   // Close rejects the dialog
//   auto* full = new LoginPage(scope, onSignedIn, referralCode);
//   connect(full, &LoginPage::closeRequested, host, &ReferralPage::leave);
//
// Passwords leave the page only as their digest, and the fields are emptied once it is sent.

#include "features/auth/data/auth_records.h"
#include "features/auth/presentation/login/login_input_rules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tolvane {

class AuthCaptchaField;
class AuthNotifier;
class ProviderContainer;
class ReferralRegistrationField;
class StartupProgressPanel;

class LoginPage : public QWidget {
    Q_OBJECT
public:
    enum Tab { signInTab = 0, registerTab = 1 };

    // A non-empty referral code opens the Register tab with the code filled in.
    LoginPage(ProviderContainer& scope, std::function<void()> onLoginSuccess, QString initialReferralCode = {},
              QWidget* parent = nullptr);
    ~LoginPage() override;

    Tab currentTab() const;

    // Held at a height for its form (the least height its host gives it, as the sign-in dialog
    // does), the page asks for the room its shown banners take on top of it: a banner never takes
    // the form's room, so the form does not start to scroll where the window has room.
    QSize sizeHint() const override;

signals:
    // The Close button, after the running sign-in was abandoned. A dialog holding the page is
    // rejected as well; a hosting page leaves.
    void closeRequested();

private:

    QWidget* buildHeader();
    QWidget* buildLoginForm();
    QWidget* buildRegisterForm();
    QFrame* buildMessageBanner(const QString& key);
    // The height the shown banners take, their gaps included.
    int bannersHeight() const;
    void selectTab(Tab tab);
    void tabTapped(Tab tab);
    void render();
    void renderBanner(QFrame* banner, const std::optional<QString>& text, bool isError);
    void renderSubmit(QPushButton* button, bool busy);

    void doLogin();
    void doRegister();
    // The first check each form fails, if any.
    std::optional<InputFailure> loginGap() const;
    std::optional<InputFailure> registrationGap() const;
    // The field a failed check is about.
    QLineEdit* fieldOf(const InputFailure& gap, Tab tab) const;
    bool enterChecks(QLineEdit* field) const;
    void showGap(const InputFailure& gap, Tab tab);
    void takeFocusAfterRefusal();
    void resendVerification(std::optional<QString> requestedEmail = std::nullopt);
    void openResendVerificationDialog();
    void openPasswordResetDialog();
    void closePage();
    void showError(const QString& text);
    void showSuccess(const QString& text);
    void clearMessages();
    void clearLocalMessage();

    static QCoro::Task<void> loadCaptcha(QPointer<LoginPage> self, AuthCaptchaPurpose purpose);
    static QCoro::Task<void> runLogin(QPointer<LoginPage> self, QString email, QString digest, QString challengeId,
                                      QString answer);
    static QCoro::Task<void> runRegister(QPointer<LoginPage> self, QString email, QString digest, QString displayName,
                                         QString challengeId, QString answer, QString referralCode);
    static QCoro::Task<void> runResend(QPointer<LoginPage> self, QString email);
    static QCoro::Task<void> runPasswordReset(QPointer<LoginPage> self, QString email);
    static QCoro::Task<void> runResendDialog(QPointer<LoginPage> self, QString email);

    AuthNotifier& auth() const;
    AuthCaptchaField* captchaField(AuthCaptchaPurpose purpose) const;
    std::optional<AuthCaptcha>& captcha(AuthCaptchaPurpose purpose);

    ProviderContainer& scope_;
    std::function<void()> onLoginSuccess_;

    std::optional<AuthCaptcha> loginCaptcha_;
    std::optional<AuthCaptcha> registerCaptcha_;
    bool loginCaptchaLoading_ = false;
    bool registerCaptchaLoading_ = false;
    std::optional<QString> pendingVerificationEmail_;
    std::optional<QString> localMessage_;
    bool localMessageIsError_ = false;

    QButtonGroup* tabs_ = nullptr;
    QPushButton* loginTab_ = nullptr;
    QPushButton* registerTab_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QFrame* errorBanner_ = nullptr;
    QFrame* successBanner_ = nullptr;

    QStackedWidget* loginBody_ = nullptr;
    StartupProgressPanel* runningProgress_ = nullptr;
    StartupProgressPanel* failedProgress_ = nullptr;
    QLineEdit* loginEmail_ = nullptr;
    QLineEdit* loginPassword_ = nullptr;
    AuthCaptchaField* loginCaptchaField_ = nullptr;
    QPushButton* loginSubmit_ = nullptr;
    QPushButton* forgotPassword_ = nullptr;
    QPushButton* resendQuestion_ = nullptr;

    QLineEdit* registerEmail_ = nullptr;
    QLineEdit* registerPassword_ = nullptr;
    QLineEdit* registerConfirmation_ = nullptr;
    QLineEdit* registerDisplayName_ = nullptr;
    ReferralRegistrationField* referral_ = nullptr;
    AuthCaptchaField* registerCaptchaField_ = nullptr;
    QPushButton* registerSubmit_ = nullptr;
    QPushButton* resendAfterRegistration_ = nullptr;
};

}  // namespace tolvane
