#pragma once

// The account actions of the sign-in subsystem that the shell offers: sign out, unbind this
// device, delete one local profile's data, and the last sign-in's result.
//
//   AuthNotifier& auth = scope.read(authNotifierProvider);
//   auto task = auth.logout(LogoutMode::switchAccount);
//   if (!co_await task) feedback.error(auth.state().error.value_or(...));

#include "core/neighbours/auth/auth_gateway.h"
#include "core/neighbours/auth/local_profiles_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QPointer>

#include <optional>

namespace tolvane {

struct AuthState {
    bool isLoading = false;
    std::optional<QString> error;
    std::optional<LoginResult> lastLoginResult;
    bool operator==(const AuthState&) const = default;
};

class AuthNotifier : public Notifier<AuthState> {
    Q_OBJECT
public:
    AuthNotifier(std::shared_ptr<AuthGateway> gateway, AuthStatusNotifier& status,
                 LocalProfilesNotifier& profiles);

    // True on success (state reset, account state re-read); false with `error` set otherwise.
    QCoro::Task<bool> logout(LogoutMode mode = LogoutMode::plain, bool removeCertificates = false);
    // Failures come back as (false, public message).
    QCoro::Task<AuthActionResult> unbindCurrentDevice();
    QCoro::Task<AuthActionResult> deleteLocalProfile(QString profileId);
    // Kept by the sign-in dialog after each sign-in.
    void recordLoginResult(LoginResult result);

private:
    void rereadAccount();

    std::shared_ptr<AuthGateway> gateway_;
    QPointer<AuthStatusNotifier> status_;
    QPointer<LocalProfilesNotifier> profiles_;
};

extern const NotifierProvider<AuthNotifier> authNotifierProvider;

// "登录成功" for a clean sign-in, the result's message for a failed one, and a note naming the
// spaces whose certificates were not refreshed.
QString formatLoginCertificateSummary(const LoginResult& result);

}  // namespace tolvane
