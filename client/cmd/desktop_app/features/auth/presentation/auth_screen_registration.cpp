/*
 * Gives the router a factory for each of two account pages, keyed by screen name, so that a page
 * is built when a route asks for it, and wraps routed content in the sign-in listener.
 */
#include "features/auth/presentation/auth_screen_registration.h"

#include "core/router/route_pages.h"
#include "core/settings_rows/settings_back_route.h"
#include "features/auth/presentation/profile/profile_edit_page.h"
#include "features/auth/presentation/prompts/auth_required_page.h"
#include "features/auth/presentation/prompts/grpc_auth_required_listener.h"

namespace tolvane {

// The factories keep a reference to `scope` and run long after this call returns, so the container
// must outlive the registered routes.
void registerAuthScreens(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("AuthRequiredPage"),
        [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
            return new AuthRequiredPage(match.settings.value(QStringLiteral("returnTo")).toString(),
                                        match.settings.value(QStringLiteral("featureName")).toString(), scope, router);
        });
    RoutePages::instance().registerScreen(QStringLiteral("ProfileEditPage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* { return leavesOnBack(new ProfileEditPage(scope, &router), router); });
}

QWidget* wrapInAuthRequiredListener(QWidget* content, ProviderContainer& scope)
{
    return new GrpcAuthRequiredListener(content, scope);
}

}  // namespace tolvane
