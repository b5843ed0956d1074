/*
 * Resolves the image tools location to a route match and builds it twice through the shared screen
 * registry, before and after the screen is registered. The first build must give the placeholder,
 * the second the real page at depth 1.
 */
#include "features/image_tools/presentation/navigation/image_tools_page.h"

#include "core/router/app_router.h"
#include "core/router/placeholder_page.h"
#include "core/router/route_pages.h"
#include "core/router/route_table.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

TEST(ImageToolsRouteTest, TheImageToolsRouteShowsTheCatalogueInsteadOfThePlaceholder)
{
    const std::optional<RouteMatch> match = matchRoute(AppLocation::parse(QStringLiteral("/image-tools")));
    ASSERT_TRUE(match.has_value());
    AppRouter router({}, {});
    std::unique_ptr<QWidget> before(RoutePages::instance().build(*match, router));
    EXPECT_NE(qobject_cast<PlaceholderPage*>(before.get()), nullptr);

    ProviderContainer scope;
    registerImageToolsScreen(scope);
    std::unique_ptr<QWidget> page(RoutePages::instance().build(*match, router));
    // The registry is shared by the whole process, so the screen is taken out before the
    // assertions; a failing ASSERT returns early and would leave it registered for later tests.
    RoutePages::instance().unregisterScreen(QStringLiteral("ImageToolsPage"));
    auto* tools = qobject_cast<ImageToolsPage*>(page.get());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->depth(), 1);
}

}  // namespace
}  // namespace tolvane
