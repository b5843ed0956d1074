#include "features/auth/state/auth_notifier.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/utils/secret_wipe.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/data/login_messages.h"
#include "features/auth/state/local_profiles_provider.h"
#include "features/auth/state/real_name_status_provider.h"

#include <QPointer>

namespace tolvane {

namespace {

// Shown as they are by the profile page and the sign-out dialog, so in the language in force.
QString updateFailedText()
{
    return tolvane::tr(QStringLiteral("auth.profile_update_failed"), QStringLiteral("更新失败"));
}

QString logoutFailedText()
{
    return tolvane::tr(QStringLiteral("auth.logout_failed"), QStringLiteral("退出失败，请重试"));
}

StartupProgress placeholderProgress()
{
    return StartupProgress{};  // empty operation, sequence 0, preparing, running
}

QString messageOf(const AuthActionResult& result)
{
    return result.message;
}

}  // namespace

AuthNotifier::AuthNotifier(Ref ref) : Notifier<AuthNotifierState>(AuthNotifierState{}), ref_(std::move(ref)) {}

AuthNotifier::~AuthNotifier()
{
    ++loginGeneration_;
    if (cancelLogin_) {
        std::exchange(cancelLogin_, {})();
    }
}

std::shared_ptr<AuthOperations> AuthNotifier::service()
{
    return ref_.read(authServiceProvider);
}

brivanta::common::Language AuthNotifier::language()
{
    return ref_.read(languageProvider).state();
}

void AuthNotifier::reload(int which)
{
    if (which & Reload::status) {
        ref_.read(authStatusProvider).reload();
    }
    if (which & Reload::profiles) {
        ref_.read(localProfilesProvider).reload();
    }
    if (which & Reload::realName) {
        ref_.read(realNameStatusProvider).reload();
    }
}

QCoro::Task<bool> AuthNotifier::login(QString captchaAnswer, QString captchaChallengeId, QString email,
                                      QString passwordHash)
{
    if (state().isLoading) {
        wipeSecret(passwordHash);
        wipeSecret(captchaAnswer);
        co_return false;
    }
    const quint64 generation = ++loginGeneration_;
    QPointer<AuthNotifier> self(this);
    setState(AuthNotifierState{.isLoading = true, .loginProgress = placeholderProgress()});
    const auto current = [self, generation] { return self && self->loginGeneration_ == generation; };

    LoginCallbacks callbacks;
    callbacks.bindCancellation = [self, generation](std::function<void()> cancel) {
        if (self && self->loginGeneration_ == generation) {
            self->cancelLogin_ = std::move(cancel);
        }
    };
    callbacks.onProgress = [self, current](const StartupProgress& progress) {
        if (current()) {
            self->setState(self->state().copyWith({.loginProgress = progress}));
        }
    };
    LoginCredentials credentials{email, passwordHash, captchaChallengeId, captchaAnswer, LoginMode::normal};
    wipeSecret(passwordHash);
    wipeSecret(captchaAnswer);

    AuthLoginGateway gateway = ref_.read(authLoginGatewayProvider);
    std::optional<LoginResult> result;
    std::exception_ptr failure;
    try {
        result = co_await gateway(std::move(credentials), std::move(callbacks));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current()) {
        co_return false;
    }
    cancelLogin_ = {};
    if (failure) {
        showError(publicErrorMessage(failure));
        reload(Reload::status);
        co_return false;
    }
    if (result->success) {
        setState(state().copyWith(
            {.isLoading = false, .lastLoginResult = result, .successMessage = formatLoginCertificateSummary(*result)}));
        reload(Reload::status | Reload::realName);
    } else {
        // A refused sign-in keeps its form under the reason: the start-up panel is for a sign-in
        // that broke off on the way, not for details the node agent turned down.
        setState(state().copyWith({.clearLoginProgress = true,
                                   .error = formatLoginRefusal(*result, state().loginProgress),
                                   .isLoading = false,
                                   .lastLoginResult = result}));
    }
    co_return result->success;
}

void AuthNotifier::cancelLogin()
{
    if (!cancelLogin_) {
        return;
    }
    ++loginGeneration_;
    std::exchange(cancelLogin_, {})();
    setState(AuthNotifierState{});
}

void AuthNotifier::clearError()
{
    setState(state().copyWith({.clearLoginProgress = !state().isLoading}));
}

QCoro::Task<AuthActionResult> AuthNotifier::runAction(QCoro::Task<AuthActionResult> call,
    std::function<QString(const AuthActionResult&)> successText, int reloads, bool reloadAlways)
{
    QPointer<AuthNotifier> self(this);
    setState(state().copyWith({.isLoading = true}));
    AuthActionResult result;
    try {
        result = co_await std::move(call);
    } catch (...) {
        const QString message = showCurrentFailure(self);
        co_return AuthActionResult{false, message};
    }
    if (!self) {
        co_return result;
    }
    if (result.success) {
        setState(state().copyWith({.isLoading = false, .successMessage = successText(result)}));
    } else {
        showError(result.message);
    }
    if (result.success || reloadAlways) {
        reload(reloads);
    }
    co_return result;
}

void AuthNotifier::showError(const QString& message)
{
    setState(state().copyWith({.error = message, .isLoading = false}));
}

QString AuthNotifier::showCurrentFailure(AuthNotifier* stillThere)
{
    const QString message = publicErrorMessage(std::current_exception());
    if (stillThere) {
        stillThere->showError(message);
    }
    return message;
}

QCoro::Task<AuthCaptcha> AuthNotifier::createAuthCaptcha(AuthCaptchaPurpose purpose)
{
    co_return co_await service()->createAuthCaptcha(purpose);
}

QCoro::Task<RegisterResult> AuthNotifier::registerAccount(QString captchaAnswer, QString captchaChallengeId,
    QString displayName, QString email, QString passwordHash, QString referralCode)
{
    auto call = service()->registerAccount(captchaAnswer, captchaChallengeId, displayName, email, language(),
                                           passwordHash, referralCode);
    wipeSecret(passwordHash);
    wipeSecret(captchaAnswer);
    co_return co_await runAction(std::move(call), messageOf, 0, false);
}

QCoro::Task<VerificationMailResult> AuthNotifier::resendEmailVerification(QString email)
{
    co_return co_await runAction(service()->resendEmailVerification(email, language()), messageOf, 0, false);
}

QCoro::Task<PasswordResetResult> AuthNotifier::requestPasswordReset(QString email)
{
    try {
        co_return co_await service()->requestPasswordReset(email, language());
    } catch (...) {
        co_return PasswordResetResult{false, publicErrorMessage(std::current_exception())};
    }
}

QCoro::Task<PasswordResetResult> AuthNotifier::completePasswordReset(QString email, QString newPasswordHash,
                                                                     QString resetCode)
{
    auto call = service()->completePasswordReset(email, newPasswordHash, resetCode);
    wipeSecret(newPasswordHash);
    wipeSecret(resetCode);
    try {
        co_return co_await std::move(call);
    } catch (...) {
        co_return PasswordResetResult{false, publicErrorMessage(std::current_exception())};
    }
}

QCoro::Task<VerifyRealNameResult> AuthNotifier::verifyRealName(QString idCardNumber, QString realName)
{
    auto call = service()->verifyRealName(idCardNumber, realName);
    wipeSecret(idCardNumber);
    wipeSecret(realName);
    co_return co_await runAction(std::move(call), [](const AuthActionResult&) {
        return tolvane::tr(QStringLiteral("auth.real_name_submitted"), QStringLiteral("实名认证已提交"));
    },
                                 Reload::realName, false);
}

QCoro::Task<ChangePasswordResult> AuthNotifier::changePassword(QString newPasswordHash, QString oldPasswordHash)
{
    auto call = service()->changePassword(newPasswordHash, oldPasswordHash);
    wipeSecret(newPasswordHash);
    wipeSecret(oldPasswordHash);
    co_return co_await runAction(std::move(call), [](const AuthActionResult&) {
        return tolvane::tr(QStringLiteral("auth.password_changed"), QStringLiteral("密码已修改"));
    },
                                 0, false);
}

QCoro::Task<std::optional<UserProfile>> AuthNotifier::updateProfile(QString displayName, QString email)
{
    QPointer<AuthNotifier> self(this);
    setState(state().copyWith({.isLoading = true}));
    std::optional<UserProfile> profile;
    try {
        profile = co_await service()->updateProfile(displayName, email);
    } catch (...) {
        showCurrentFailure(self);
        co_return std::nullopt;
    }
    if (!self) {
        co_return profile;
    }
    if (profile) {
        const QString updated = tolvane::tr(QStringLiteral("auth.profile_updated"), QStringLiteral("资料已更新"));
        setState(state().copyWith({.isLoading = false, .successMessage = updated}));
        reload(Reload::status);
    } else {
        showError(updateFailedText());
    }
    co_return profile;
}

QCoro::Task<DeleteAccountResult> AuthNotifier::deleteAccount(QString passwordHash)
{
    QPointer<AuthNotifier> self(this);
    setState(state().copyWith({.isLoading = true}));
    auto call = service()->deleteAccount(passwordHash);
    wipeSecret(passwordHash);
    DeleteAccountResult result;
    try {
        result = co_await std::move(call);
    } catch (...) {
        const QString message = showCurrentFailure(self);
        co_return DeleteAccountResult{false, message};
    }
    if (!self) {
        co_return result;
    }
    if (result.success) {
        setState(AuthNotifierState{});
        reload(Reload::status | Reload::realName);
    } else {
        showError(result.message);
    }
    co_return result;
}

QCoro::Task<bool> AuthNotifier::logout(LogoutMode mode, bool removeCerts)
{
    QPointer<AuthNotifier> self(this);
    setState(state().copyWith({.isLoading = true}));
    bool signedOut = false;
    try {
        signedOut = co_await service()->logout(mode, removeCerts);
    } catch (...) {
        showCurrentFailure(self);
        co_return false;
    }
    if (!self) {
        co_return signedOut;
    }
    if (signedOut) {
        setState(AuthNotifierState{});
        reload(Reload::status | Reload::realName | Reload::profiles);
    } else {
        showError(logoutFailedText());
    }
    co_return signedOut;
}

QCoro::Task<SimpleResult> AuthNotifier::unbindCurrentDevice()
{
    co_return co_await runAction(service()->unbindCurrentDevice(), messageOf, Reload::status | Reload::profiles, false);
}

QCoro::Task<SimpleResult> AuthNotifier::deleteLocalProfile(QString profileId)
{
    co_return co_await runAction(service()->deleteLocalProfile(profileId), messageOf, Reload::profiles, true);
}

const NotifierProvider<AuthNotifier> authNotifierProvider{
    "authNotifierProvider", [](Ref& ref) { return std::make_unique<AuthNotifier>(ref); },
    // The last three are read only when an action reloads them.
    {&languageProvider, &authLoginGatewayProvider, &authServiceProvider, &authStatusProvider, &localProfilesProvider,
     &realNameStatusProvider}};

}  // namespace tolvane
