/*
 * Registers a factory that builds a new page on each call and holds `scope` by reference, ignoring
 * the route match and router.
 */
#include "features/knowledge/presentation/index/knowledge_screen_registration.h"

#include "features/knowledge/presentation/index/knowledge_index_page.h"

#include "core/router/route_pages.h"

namespace tolvane {

void registerKnowledgeScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("KnowledgeIndexPage"),
        [&scope](const RouteMatch&, AppRouter&) { return new KnowledgeIndexPage(scope); });
}

} // namespace tolvane
