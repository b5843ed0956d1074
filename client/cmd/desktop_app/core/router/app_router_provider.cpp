/*
 * Builds the router around a redirect that waits on two loaded values in turn: storage readiness
 * first, then the sign-in status if the guard asks for it. Both notifiers are held as weak
 * pointers, since a navigation can still be suspended when one is destroyed. Failed loads become
 * plain answers in the helpers, so they don't reach the router as exceptions.
 */
#include "core/router/app_router_provider.h"

#include "core/router/route_permission_guard.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<void> recordNothing(TelemetryRouteId)
{
    co_return;
}

// Suspends while the value is loading; a loaded false, a failed load and a destroyed notifier all
// come out as false.
QCoro::Task<bool> storageReady(QPointer<StorageSetupReadyNotifier> storage)
{
    try {
        co_return storage && co_await awaitAsyncValue<bool>(storage.data());
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<RouteLoginResult> checkLogin(QPointer<AuthStatusNotifier> auth)
{
    try {
        if (!auth) {
            co_return RouteLoginResult{RouteLoginStatus::unavailable};
        }
        const AuthStatus status = co_await awaitAsyncValue<AuthStatus>(auth.data());
        co_return RouteLoginResult{status.isLoggedIn ? RouteLoginStatus::authenticated
                                                     : RouteLoginStatus::guest};
    } catch (...) {
        // Reached when the load failed or the notifier went during the wait; guest is kept for a
        // loaded status that says nobody is signed in.
        co_return RouteLoginResult{RouteLoginStatus::unavailable};
    }
}

}  // namespace

QCoro::Task<std::optional<QString>> guardRedirect(QPointer<StorageSetupReadyNotifier> storage,
                                                  QPointer<AuthStatusNotifier> auth,
                                                  QString location)
{
    // Tasks are made in statements of their own: GCC 12 may destroy temporaries of a co_await
    // expression twice.
    QCoro::Task<bool> ready = storageReady(storage);
    if (!co_await std::move(ready)) {
        // No redirect: the location stands as asked, and the sign-in status is not read.
        co_return std::nullopt;
    }
    RouteLoginCheck check = [auth] { return checkLogin(auth); };
    QCoro::Task<std::optional<QString>> redirect =
        AppRoutePermissionGuard::redirectFor(std::move(check), std::move(location));
    co_return co_await std::move(redirect);
}

const Provider<RouteVisitRecorder> routeVisitRecorderProvider{
    "routeVisitRecorderProvider", [](Ref&) { return RouteVisitRecorder(recordNothing); }};

const Provider<std::shared_ptr<AppRouter>> appRouterProvider{
    "appRouterProvider",
    [](Ref& ref) {
        QPointer<StorageSetupReadyNotifier> storage(&ref.read(storageSetupReadyProvider));
        QPointer<AuthStatusNotifier> auth(&ref.read(authStatusProvider));
        auto router = std::make_shared<AppRouter>(
            [storage, auth](QString location) { return guardRedirect(storage, auth, location); },
            ref.read(routeVisitRecorderProvider));
        // The callback captures a plain pointer, so the subscription does not itself keep the
        // router alive.
        ref.listen(storageSetupReadyProvider, [target = router.get()] { target->refresh(); });
        router->go(QStringLiteral("/"));
        return router;
    },
    {&routeVisitRecorderProvider, &storageSetupReadyProvider, &authStatusProvider}};

}  // namespace tolvane
