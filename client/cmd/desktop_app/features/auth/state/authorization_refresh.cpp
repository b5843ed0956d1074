/*
 * Runs one certificate synchronisation at a time per controller and turns its answer into a
 * feedback message. refreshAuthorization notes the identity scope, awaits the controller's refresh
 * and compares the scope again before reporting, so an answer that belongs to an earlier profile
 * stays silent. The controller's phase is both the busy flag that observers see and the lock that
 * turns a second call away.
 */
#include "features/auth/state/authorization_refresh.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

AuthorizationRefreshController::AuthorizationRefreshController(std::optional<ProfileIdentityScope> scope,
                                                               AuthorizationRefreshCall call)
    : Notifier<AuthorizationRefreshPhase>(AuthorizationRefreshPhase::idle), scope_(std::move(scope)),
      call_(std::move(call))
{
}

QCoro::Task<std::optional<SyncCertsResult>> AuthorizationRefreshController::refresh()
{
    if (state() == AuthorizationRefreshPhase::running || !scope_) {
        co_return std::nullopt;
    }
    // The controller is rebuilt whenever the scope changes, so "still alive" means "same scope".
    QPointer<AuthorizationRefreshController> self(this);
    // Set before the first suspension, so a call made while this one waits is refused above.
    setState(AuthorizationRefreshPhase::running);
    std::optional<SyncCertsResult> result;
    try {
        result = co_await call_();
    } catch (...) {
        // A thrown call becomes a default result, so the phase still returns to idle below; an
        // escaping exception would leave it at running and block later refreshes.
        result = SyncCertsResult{};
    }
    // The controller may have been destroyed during the await, so no member is touched before this
    // test.
    if (!self) {
        co_return std::nullopt;
    }
    setState(AuthorizationRefreshPhase::idle);
    co_return result;
}

const Provider<AuthorizationRefreshCall> authorizationRefreshCallProvider{
    "authorizationRefreshCallProvider",
    [](Ref& ref) -> AuthorizationRefreshCall {
        std::shared_ptr<AuthOperations> service = ref.read(authServiceProvider);
        return [service] { return service->syncCertificates(); };
    },
    {&authServiceProvider}};

const NotifierProvider<AuthorizationRefreshController> authorizationRefreshProvider{
    "authorizationRefreshProvider",
    [](Ref& ref) {
        return std::make_unique<AuthorizationRefreshController>(ref.watch(profileIdentityScopeProvider),
                                                                 ref.read(authorizationRefreshCallProvider));
    },
    {&profileIdentityScopeProvider, &authorizationRefreshCallProvider}};

QCoro::Task<void> refreshAuthorization(ProviderContainer& scope, QPointer<QObject> context)
{
    const std::optional<ProfileIdentityScope> before = scope.read(profileIdentityScopeProvider);
    QPointer<AppFeedbackNotifier> feedback(&scope.read(appFeedbackProvider));
    const std::optional<SyncCertsResult> result = co_await scope.read(authorizationRefreshProvider).refresh();
    // The context is tested first: once it is gone, the container, held only by reference, is not
    // read.
    if (!context || !result || !before || scope.read(profileIdentityScopeProvider) != before || !feedback) {
        co_return;
    }
    // Failed spaces outrank success: a result with success true and one failed id shows the
    // warning, yet still reloads the status below.
    if (!result->failedSpaceIds.isEmpty()) {
        feedback->warning(tolvane::tr(QStringLiteral("auth.refresh_authorization.partial")));
    } else if (result->success) {
        feedback->success(tolvane::tr(QStringLiteral("auth.refresh_authorization.success")));
    } else {
        feedback->error(tolvane::tr(QStringLiteral("auth.refresh_authorization.failed")));
    }
    if (result->success) {
        scope.read(authStatusProvider).reload();
    }
}

}  // namespace tolvane
