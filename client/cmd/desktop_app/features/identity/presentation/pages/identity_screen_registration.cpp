#include "features/identity/presentation/pages/identity_screen_registration.h"

#include "core/router/route_pages.h"
#include "features/identity/presentation/pages/persona_page.h"
#include "features/identity/presentation/pages/self_profile_page.h"

namespace tolvane {

void registerIdentityScreens(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("PersonaPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new PersonaPage(scope); });
    RoutePages::instance().registerScreen(QStringLiteral("SelfProfilePage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new SelfProfilePage(scope); });
}

} // namespace tolvane
