#include "features/lan_share/presentation/peers/lan_sharing_screen_registration.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"
#include "features/lan_share/presentation/local_shares/local_shares_page.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/router/route_table.h"
#include "core/widgets/navigation/route_back_action.h"

#include <QPointer>

namespace tolvane {

void registerLanSharingScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("LanPeersPage"), [&scope](const RouteMatch& match, AppRouter& router) {
        auto* stack = new LanPageStack(new LanPeersPage(scope));
        // The network settings open the console's local shares or access rules directly.
        const std::optional<QString> page = match.location.queryValue(QStringLiteral("page"));
        if (page == QLatin1String("local-shares"))
            stack->push(new LocalSharesPage(scope));
        else if (page == QLatin1String("access-control"))
            stack->push(new PeerAccessControlListPage(scope));
        QPointer<AppRouter> target(&router);
        stack->navigate = [target](const QString& location) {
            if (target)
                target->go(location);
        };
        return stack;
    });
    // From the network settings: the page the row names at the bottom of a stack of its own over
    // the settings page, so that back, on it or on the console, returns to the settings row.
    RoutePages::instance().registerScreen(QStringLiteral("SettingsLanPage"), [&scope](const RouteMatch& match, AppRouter& router) {
        const std::optional<QString> page = match.location.queryValue(QStringLiteral("page"));
        QWidget* root = nullptr;
        if (page == QLatin1String("local-shares")) {
            root = new LocalSharesPage(scope);
        } else if (page == QLatin1String("access-control")) {
            root = new PeerAccessControlListPage(scope);
        } else {
            auto* peers = new LanPeersPage(scope);
            peers->offerBack();
            root = peers;
        }
        auto* stack = new LanPageStack(root);
        stack->leave = popRouteOrGoAction(router, QStringLiteral("/settings"));
        QPointer<AppRouter> target(&router);
        stack->navigate = [target](const QString& location) {
            if (target)
                target->go(location);
        };
        return static_cast<QWidget*>(stack);
    });
}

} // namespace tolvane
