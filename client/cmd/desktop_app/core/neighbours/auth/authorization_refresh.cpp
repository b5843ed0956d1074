/*
 * Guards a certificate sync with a shared phase, so a second request returns while one is running.
 * After the sync the phase goes back to idle first, and only then is it decided whether the
 * outcome still concerns the user who asked.
 */
#include "core/neighbours/auth/authorization_refresh.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/neighbours/auth/auth_gateway.h"
#include "core/startup/neighbours/profile_identity_scope.h"
#include "core/state/provider_container.h"

namespace tolvane {

const NotifierProvider<AuthorizationRefreshNotifier> authorizationRefreshProvider{
    "authorizationRefreshProvider", [](Ref&) {
        return std::make_unique<AuthorizationRefreshNotifier>(AuthorizationRefreshPhase::idle);
    }};

QCoro::Task<void> refreshAuthorization(ProviderContainer& scope, QPointer<QObject> context)
{
    QPointer<AuthorizationRefreshNotifier> phase(&scope.read(authorizationRefreshProvider));
    const std::optional<ProfileIdentityScope> identity = scope.read(profileIdentityScopeProvider);
    // No await lies between this check and setting the running phase, so another call on the same
    // thread cannot slip in between.
    if (phase->state() == AuthorizationRefreshPhase::running || !identity) {
        co_return;
    }
    QPointer<AppFeedbackNotifier> feedback(&scope.read(appFeedbackProvider));
    std::shared_ptr<AuthGateway> gateway = scope.read(authGatewayProvider);
    phase->setState(AuthorizationRefreshPhase::running);
    std::optional<CertificateSyncResult> result;
    try {
        auto task = gateway->syncCertificates();
        result = co_await task;
    } catch (...) {
        // An exception leaves the result empty, which ends in the failure message below.
        result.reset();
    }
    if (phase) {
        phase->setState(AuthorizationRefreshPhase::idle);
    }
    // Compares with the identity taken before the wait, so a result is not reported to another
    // profile. The scope is used again here and must still exist if context and feedback do.
    if (!context || !feedback || scope.read(profileIdentityScopeProvider) != identity) {
        co_return;
    }
    // Failed spaces are tested before the success flag: success with one failed id gives the
    // partial warning and no re-read.
    if (result && !result->failedSpaceIds.isEmpty()) {
        feedback->warning(tolvane::tr(QStringLiteral("auth.refresh_authorization.partial")));
    } else if (result && result->success) {
        feedback->success(tolvane::tr(QStringLiteral("auth.refresh_authorization.success")));
        auto reread = gateway->readAuthStatus();
        scope.read(authStatusProvider).load(std::move(reread));
    } else {
        feedback->error(tolvane::tr(QStringLiteral("auth.refresh_authorization.failed")));
    }
}

}  // namespace tolvane
