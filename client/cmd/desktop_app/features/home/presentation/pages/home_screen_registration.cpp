/*
 * Registers a builder that makes a home page together with its two guidance cards whenever the
 * router asks for the screen. Page, first-task card and readiness section share one navigation
 * callback, which leads back to the router that asked.
 */
#include "features/home/presentation/pages/home_screen_registration.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/widgets/layout/box_layout.h"
#include "features/home/presentation/pages/home_guidance.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/home_readiness_section.h"
#include "features/onboarding/presentation/widgets/first_task_path_card.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

void registerHomeScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("HomePage"), [&scope](const RouteMatch&, AppRouter& router) {
        // Becomes null when the router is destroyed, so a click after that does nothing.
        QPointer<AppRouter> target(&router);
        const HomePage::Go go = [target](const QString& location) {
            if (target) {
                target->go(location);
            }
        };
        auto* page = new HomePage(go);
        auto* card = buildFirstTaskCard(scope, go);
        card->setContentsMargins(0, 0, 0, 0);
        // The first-task card gets its padding from this wrapper, while the readiness section
        // added after it brings its own. The order of the two calls is the order on the page.
        auto* padded = new QWidget;
        auto* layout = columnLayout(padded, {24, 24, 24, 24});
        layout->addWidget(card);
        page->addGuidanceCard(padded);
        page->addGuidanceCard(new HomeReadinessSection(scope, go));
        return page;
    });
}

}  // namespace tolvane
