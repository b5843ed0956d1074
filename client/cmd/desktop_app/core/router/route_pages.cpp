/*
 * Looks up the builder for a matched route's screen and passes a page through the registered
 * layers, sharing one process-wide registry.
 */
#include "core/router/route_pages.h"

#include "core/router/placeholder_page.h"

namespace tolvane {

RoutePages& RoutePages::instance()
{
    static RoutePages pages;
    return pages;
}

void RoutePages::registerScreen(const QString& screen, Builder builder)
{
    // Registering the same screen name again replaces the earlier builder.
    builders_.insert(screen, std::move(builder));
}

void RoutePages::unregisterScreen(const QString& screen)
{
    builders_.remove(screen);
}

QWidget* RoutePages::build(const RouteMatch& match, AppRouter& router) const
{
    const auto found = builders_.constFind(match.route->screen);
    if (found != builders_.constEnd()) {
        return (*found)(match, router);
    }
    return new PlaceholderPage(match);
}

QWidget* RoutePages::wrapPage(QWidget* page) const
{
    // Each layer gets the widget the previous one returned; with no layers the page comes back
    // unchanged.
    for (const PageLayer& layer : layers_) {
        page = layer(page);
    }
    return page;
}

}  // namespace tolvane
