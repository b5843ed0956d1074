/*
 * Connects the space, referral and credit features to the router: it registers their screens,
 * derives the shell's earn-credits state from the referral controller, and wraps the routed
 * content in the referral link listener. Pages get plain navigation functions instead of the
 * router. Those functions hold it weakly, so one called after the router is gone does nothing.
 */
#include "wiring/spaces_referral_credits_wiring.h"

#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/widgets/navigation/escape_goes_back.h"
#include "core/widgets/navigation/route_back_action.h"
#include "core/state/provider_container.h"
#include "features/credits/presentation/credit_ledger_page.h"
#include "features/referral/links/referral_link_listener.h"
#include "features/referral/presentation/referral_entry_page.h"
#include "features/referral/presentation/referral_page.h"
#include "features/referral/presentation/referral_record_page.h"
#include "features/shell/state/earn_referral_state.h"
#include "features/space_management/presentation/space_invite_entry_page.h"
#include "features/space_management/presentation/space_management_page.h"
#include "features/referral/state/referral_controller.h"

#include "core/settings_rows/settings_back_route.h"

#include <QPointer>

namespace tolvane {

namespace {

// Replaces the current location, whereas pushOn stacks the new one on top so that the user can go
// back to where they were.
std::function<void(const QString&)> goOn(AppRouter& router)
{
    QPointer<AppRouter> target(&router);
    return [target](const QString& location) {
        if (target) {
            target->go(location);
        }
    };
}

std::function<void(const QString&)> pushOn(AppRouter& router)
{
    QPointer<AppRouter> target(&router);
    return [target](const QString& location) {
        if (target) {
            target->push(location);
        }
    };
}

// Back on a referral page leaves to "/settings" (or pops), as every settings sub-page does.
template <class Page>
Page* leavesTo(Page* page, AppRouter& router, const QString& fallback)
{
    // The same action serves the page's back signal and the Escape key, so both leave in the same
    // way. The page is the connection's context, which ends the connection with the page.
    const std::function<void()> back = popRouteOrGoAction(router, fallback);
    QObject::connect(page, &Page::backRequested, page, back);
    goBackOnEscape(page, back);
    return page;
}

}  // namespace

void registerSpacesReferralAndCreditsScreens(ProviderContainer& scope)
{
    // The registered names are the keys by which routes find their screens, so they have to match
    // the names used by the route table. Each builder makes a new page and keeps a reference to
    // the scope, which must outlive the registrations.
    RoutePages& pages = RoutePages::instance();
    pages.registerScreen(QStringLiteral("SpaceManagementPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return leavesOnBack(new SpaceManagementPage(scope, goOn(router)), router);
    });
    // A route without a token gives an empty string here, so the entry page has to cope with one.
    pages.registerScreen(QStringLiteral("SpaceInviteEntryPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        return new SpaceInviteEntryPage(scope, match.settings.value(QStringLiteral("token")).toString(), goOn(router));
    });
    pages.registerScreen(QStringLiteral("ReferralPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        return leavesOnBack(new ReferralPage(scope, match.settings.value(QStringLiteral("code")).toString()), router);
    });
    pages.registerScreen(QStringLiteral("ReferralRecordPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        // When there is nothing to pop, back leads to the referral page, the parent of a single
        // record, rather than to the settings root.
        return leavesTo(new ReferralRecordPage(scope, match.settings.value(QStringLiteral("bindingId")).toString()),
                        router, QStringLiteral("/settings/referral"));
    });
    pages.registerScreen(QStringLiteral("ReferralEntryPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        QPointer<AppRouter> target(&router);
        return new ReferralEntryPage(scope, match.settings.value(QStringLiteral("code")).toString(), [target] {
            if (target) {
                target->go(QStringLiteral("/settings"));
            }
        });
    });
    pages.registerScreen(QStringLiteral("CreditLedgerPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        // Locations opened from the ledger are pushed, so going back from them returns to the
        // ledger.
        return leavesOnBack(new CreditLedgerPage(scope, pushOn(router)), router);
    });
}

Override earnReferralStateOverride()
{
    return earnReferralStateProvider.overrideWith([](Ref& ref) {
        // Watching, rather than reading, makes this builder run again whenever the referral state
        // changes, with a new holder each time.
        const ReferralState& state = ref.watch(referralControllerProvider);
        EarnReferralState earn;
        earn.unauthenticated = state.phase == ReferralLoadPhase::unauthenticated;
        // Before an overview has loaded, the earn overview stays empty, which keeps "not known
        // yet" distinct from a reward or limit of zero.
        if (state.overview) {
            earn.overview = EarnReferralOverview{state.overview->rewardPerInvite, state.overview->dailyLimit};
        }
        return std::make_unique<StateHolder<EarnReferralState>>(earn);
    });
}

QWidget* wrapInReferralLinkListener(QWidget* routed, ProviderContainer& scope)
{
    // The router is looked up once, when the content is wrapped, and the pointer doesn't keep it
    // alive. A link that arrives after the router is gone is therefore dropped.
    QPointer<AppRouter> router(scope.read(appRouterProvider).get());
    return new ReferralLinkListener(
        [router](const QString& location) {
            if (router) {
                router->go(location);
            }
        },
        routed);
}

}  // namespace tolvane
