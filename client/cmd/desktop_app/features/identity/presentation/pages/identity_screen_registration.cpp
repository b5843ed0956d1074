#include "features/identity/presentation/pages/identity_screen_registration.h"

#include "core/router/route_pages.h"
#include "features/identity/presentation/pages/persona_page.h"
#include "features/identity/presentation/pages/self_profile_page.h"
#include "features/identity/voice/presentation/pages/voice_guest_settings_page.h"

#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "features/settings/section_builder/settings_back_route.h"
#include "features/settings/section_builder/settings_sub_page.h"

namespace tolvane {

void registerIdentityScreens(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("PersonaPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new PersonaPage(scope); });
    RoutePages::instance().registerScreen(QStringLiteral("SelfProfilePage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new SelfProfilePage(scope); });
    RoutePages::instance().registerScreen(QStringLiteral("VoiceGuestSettingsPage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
            auto* frame = new SettingsSubPage(tr(QStringLiteral("settings.voice_guest.title")));
            frame->setContent(new VoiceGuestSettingsPage(scope));
            return leavesOnBack(frame, router);
        });
}

} // namespace tolvane
