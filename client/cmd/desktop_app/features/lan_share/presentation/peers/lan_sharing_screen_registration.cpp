#include "features/lan_share/presentation/peers/lan_sharing_screen_registration.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"

#include <QPointer>

namespace tolvane {

void registerLanSharingScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("LanPeersPage"), [&scope](const RouteMatch&, AppRouter& router) {
        auto* stack = new LanPageStack(new LanPeersPage(scope));
        QPointer<AppRouter> target(&router);
        stack->navigate = [target](const QString& location) {
            if (target)
                target->go(location);
        };
        return stack;
    });
}

} // namespace tolvane
