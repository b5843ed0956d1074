/*
 * Registers the builders that make the persona, self-profile and voice guest screens when the
 * router asks for them. The first two are single pages that leave through the router. The voice
 * guest screen is a stack instead: its settings page leaves through the router, while the guest
 * pages pushed over it only pop back to the page below.
 */
#include "features/identity/presentation/pages/identity_screen_registration.h"

#include "core/router/route_pages.h"
#include "features/identity/presentation/pages/persona_page.h"
#include "features/identity/presentation/pages/self_profile_page.h"
#include "features/identity/voice/presentation/pages/capability_permission_page.h"
#include "features/identity/voice/presentation/pages/guest_detail_page.h"
#include "features/identity/voice/presentation/pages/voice_guest_settings_page.h"

#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "core/widgets/navigation/tool_page_stack.h"
#include "core/settings_rows/settings_back_route.h"
#include "core/settings_rows/settings_sub_page.h"

#include <QPointer>

namespace tolvane {

namespace {

// A template because backRequested is looked up on the concrete page class. The page is the
// connection's context, so the connection ends with it, and the guarded pointer covers a stack
// that is destroyed first.
template <class Page>
Page* popsOnBack(Page* page, QPointer<ToolPageStack> stack)
{
    QObject::connect(page, &Page::backRequested, page, [stack] {
        if (stack) {
            stack->pop();
        }
    });
    return page;
}

void pushGuestDetail(ToolPageStack& stack, ProviderContainer& scope, const ProfileIdentityScope& identity,
    const QString& guestId)
{
    // The callbacks live on inside the detail page after this call returns, so they hold a guarded
    // stack pointer and a copy of the identity, not the caller's references.
    QPointer<ToolPageStack> held(&stack);
    GuestDetailNavigation navigation;
    // The permission page goes on top of the guest's detail page, so its back button returns to
    // that guest and not to the settings.
    navigation.openCapabilities = [held, &scope, identity](const QString& id) {
        if (held) {
            held->push(popsOnBack(new CapabilityPermissionPage(scope, identity, id), held));
        }
    };
    navigation.close = [held] {
        if (held) {
            held->pop();
        }
    };
    stack.push(popsOnBack(new GuestDetailPage(scope, identity, guestId, std::move(navigation)), held));
}

} // namespace

void registerIdentityScreens(ProviderContainer& scope)
{
    // Each builder captures the container by reference, so the container must outlive the
    // registrations.
    RoutePages::instance().registerScreen(QStringLiteral("PersonaPage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* { return leavesOnBack(new PersonaPage(scope), router); });
    RoutePages::instance().registerScreen(QStringLiteral("SelfProfilePage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* { return leavesOnBack(new SelfProfilePage(scope), router); });
    RoutePages::instance().registerScreen(QStringLiteral("VoiceGuestSettingsPage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
            auto* frame = new SettingsSubPage(tr(QStringLiteral("settings.voice_guest.title")));
            auto* settings = new VoiceGuestSettingsPage(scope);
            frame->setContent(settings);
            // A guest's pages open over the settings page and leave by their back buttons.
            auto* stack = new ToolPageStack(leavesOnBack(frame, router));
            // Set only now because the opener needs the stack, which in turn is built around the
            // frame holding these settings.
            settings->setGuestOpener([&scope, stack = QPointer<ToolPageStack>(stack)](
                                         const ProfileIdentityScope& identity, const QString& guestId) {
                if (stack) {
                    pushGuestDetail(*stack, scope, identity, guestId);
                }
            });
            // The stack is returned, not the frame, so a guest page covers the settings page
            // together with its title.
            return stack;
        });
}

} // namespace tolvane
