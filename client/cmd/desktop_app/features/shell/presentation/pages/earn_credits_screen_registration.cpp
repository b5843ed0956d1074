/*
 * Registers a builder under a screen name; when the router asks for that screen, the builder makes
 * a new page and gives it a callback for its buttons.
 */
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "features/shell/presentation/pages/earn_credits_page.h"

#include <QPointer>

namespace tolvane {

void registerEarnCreditsScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("EarnCreditsPage"),
                                          [&scope](const RouteMatch&, AppRouter& router) {
                                              // The page's callback may be called long after this
                                              // builder returns. The QPointer turns null once the
                                              // router is destroyed, and a click then does
                                              // nothing.
                                              QPointer<AppRouter> target(&router);
                                              return new EarnCreditsPage(scope, [target](const QString& location) {
                                                  if (target) {
                                                      target->push(location);
                                                  }
                                              });
                                          });
}

}  // namespace tolvane
