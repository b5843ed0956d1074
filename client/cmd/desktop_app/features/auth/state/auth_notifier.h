#pragma once

// The state holder of every account action a screen starts: sign-in (cancellable, with
// progress), registration, mails, passwords, profile, real-name check, sign-out, unbinding this
// device and deleting a local profile. After an action it reloads the holders whose data it
// changed (account status, local profiles, real-name status).
//
//   AuthNotifier& auth = scope.read(authNotifierProvider);
//   bool signedIn = co_await auth.login(answer, challengeId, email, passwordDigest);
//   if (!signedIn) showError(auth.state().error.value_or(QString()));
//
// Password arguments are the lower-case hex SHA-256 digest of the password; this holder wipes
// its copies once the call is made.

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/auth/data/auth_login_gateway.h"
#include "features/auth/state/auth_notifier_state.h"

#include <functional>
#include <memory>

namespace tolvane {

class AuthNotifier : public Notifier<AuthNotifierState> {
    Q_OBJECT
public:
    explicit AuthNotifier(Ref ref);
    ~AuthNotifier() override;

    // False at once while another sign-in runs; false for a cancelled or superseded one.
    QCoro::Task<bool> login(QString captchaAnswer, QString captchaChallengeId, QString email, QString passwordHash);
    void cancelLogin();
    void clearError();

    // Failures are let through.
    QCoro::Task<AuthCaptcha> createAuthCaptcha(AuthCaptchaPurpose purpose);
    QCoro::Task<RegisterResult> registerAccount(QString captchaAnswer, QString captchaChallengeId,
        QString displayName, QString email, QString passwordHash, QString referralCode);
    QCoro::Task<VerificationMailResult> resendEmailVerification(QString email);
    QCoro::Task<PasswordResetResult> requestPasswordReset(QString email);
    QCoro::Task<PasswordResetResult> completePasswordReset(QString email, QString newPasswordHash, QString resetCode);
    QCoro::Task<VerifyRealNameResult> verifyRealName(QString idCardNumber, QString realName);
    QCoro::Task<ChangePasswordResult> changePassword(QString newPasswordHash, QString oldPasswordHash);
    QCoro::Task<std::optional<UserProfile>> updateProfile(QString displayName, QString email);
    QCoro::Task<DeleteAccountResult> deleteAccount(QString passwordHash);
    QCoro::Task<bool> logout(LogoutMode mode = LogoutMode::signOut, bool removeCerts = false);
    QCoro::Task<SimpleResult> unbindCurrentDevice();
    QCoro::Task<SimpleResult> deleteLocalProfile(QString profileId);

private:
    enum Reload { status = 1, profiles = 2, realName = 4 };
    // The common shape: loading, the call, the text, the reloads on success (or always).
    QCoro::Task<AuthActionResult> runAction(QCoro::Task<AuthActionResult> call,
        std::function<QString(const AuthActionResult&)> successText, int reloads, bool reloadAlways);
    void reload(int which);
    // Shows `message` as the error and ends the busy state.
    void showError(const QString& message);
    // Inside a catch block: the failure's public message, shown as the error while the notifier
    // still exists (`stillThere` is null once it is gone).
    static QString showCurrentFailure(AuthNotifier* stillThere);
    std::shared_ptr<AuthOperations> service();
    brivanta::common::Language language();

    Ref ref_;
    quint64 loginGeneration_ = 0;
    std::function<void()> cancelLogin_;
};

extern const NotifierProvider<AuthNotifier> authNotifierProvider;

}  // namespace tolvane
