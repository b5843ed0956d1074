/*
 * Registers a factory under "SearchPage" that builds a new page per call, holding `scope` by
 * reference and ignoring route and router.
 */
#include "features/search/presentation/page/search_screen_registration.h"

#include "features/search/presentation/page/search_page.h"

#include "core/router/route_pages.h"

namespace tolvane {

void registerSearchScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("SearchPage"),
        [&scope](const RouteMatch&, AppRouter&) { return new SearchPage(scope); });
}

} // namespace tolvane
