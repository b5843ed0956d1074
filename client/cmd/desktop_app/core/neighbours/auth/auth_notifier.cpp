/*
 * Runs account actions against the gateway and publishes progress through one AuthState. Sign-out
 * and unbinding raise the loading flag, await the gateway, then lower it and on success re-read
 * the auth status and the local profiles. Deleting a profile leaves the state alone and reloads
 * only the list. Exceptions from the gateway calls become public messages instead of reaching the
 * caller.
 */
#include "core/neighbours/auth/auth_notifier.h"

#include "core/services/public_error_message.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {
const QString kLogoutFailed = QStringLiteral("退出失败，请重试");
}  // namespace

AuthNotifier::AuthNotifier(std::shared_ptr<AuthGateway> gateway, AuthStatusNotifier& status,
                           LocalProfilesNotifier& profiles)
    : gateway_(std::move(gateway)), status_(&status), profiles_(&profiles)
{
}

void AuthNotifier::rereadAccount()
{
    // Both notifiers are held as QPointers, so one that has already been destroyed is skipped.
    if (status_) {
        status_->load(gateway_->readAuthStatus());
    }
    if (profiles_) {
        profiles_->reload();
    }
}

QCoro::Task<bool> AuthNotifier::logout(LogoutMode mode, bool removeCertificates)
{
    // This notifier can be destroyed while the gateway call is pending, so the guard is checked
    // before any member is touched again.
    QPointer<AuthNotifier> self(this);
    // Drops the previous error but keeps the last sign-in result; a successful sign-out then
    // clears that as well.
    setState({true, std::nullopt, state().lastLoginResult});
    std::optional<QString> failure;
    try {
        auto task = gateway_->signOut(mode, removeCertificates);
        if (co_await task) {
            if (self) {
                setState(AuthState{});
                rereadAccount();
            }
            co_return true;
        }
        // Reached when the gateway returned false without throwing, so there is no exception to
        // take a message from.
        failure = kLogoutFailed;
    } catch (...) {
        failure = publicErrorMessage(std::current_exception());
    }
    if (self) {
        setState({false, failure, state().lastLoginResult});
    }
    co_return false;
}

QCoro::Task<AuthActionResult> AuthNotifier::unbindCurrentDevice()
{
    QPointer<AuthNotifier> self(this);
    // Unlike logout, this keeps an earlier error in the state; a failed unbinding is reported only
    // through the returned result.
    setState({true, state().error, state().lastLoginResult});
    AuthActionResult result;
    try {
        auto task = gateway_->unbindCurrentDevice();
        result = co_await task;
    } catch (...) {
        result = {false, publicErrorMessage(std::current_exception())};
    }
    if (self) {
        setState({false, state().error, state().lastLoginResult});
        if (result.success) {
            rereadAccount();
        }
    }
    co_return result;
}

QCoro::Task<AuthActionResult> AuthNotifier::deleteLocalProfile(QString profileId)
{
    QPointer<AuthNotifier> self(this);
    AuthActionResult result;
    try {
        auto task = gateway_->deleteLocalProfile(profileId);
        result = co_await task;
    } catch (...) {
        result = {false, publicErrorMessage(std::current_exception())};
    }
    // Reloads after a failure too, so the list shows what the gateway now reports.
    if (self && profiles_) {
        profiles_->reload();
    }
    co_return result;
}

void AuthNotifier::recordLoginResult(LoginResult result)
{
    setState({false, std::nullopt, std::move(result)});
}

QString formatLoginCertificateSummary(const LoginResult& result)
{
    if (!result.success) {
        return result.message;
    }
    // A sign-in can succeed with some spaces left over: failed ids A and B end the text with
    // "未刷新：A、B".
    if (!result.failedSpaceIds.isEmpty()) {
        return QStringLiteral("登录成功，但部分 Space 证书未刷新。")
            + QStringLiteral("未刷新：") + result.failedSpaceIds.join(QStringLiteral("、"));
    }
    return QStringLiteral("登录成功");
}

const NotifierProvider<AuthNotifier> authNotifierProvider{
    "authNotifierProvider",
    [](Ref& ref) {
        return std::make_unique<AuthNotifier>(ref.read(authGatewayProvider),
                                              ref.read(authStatusProvider),
                                              ref.read(localProfilesProvider));
    },
    {&authGatewayProvider, &authStatusProvider, &localProfilesProvider}};

}  // namespace tolvane
