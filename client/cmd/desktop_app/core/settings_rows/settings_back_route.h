#pragma once

// Back on a page pushed from the settings hub: the route is popped, or, when the page was opened
// directly, the settings page is shown.
//
//   return leavesOnBack(new DeveloperSettingsPage, router);

#include "core/router/app_router.h"
#include "core/widgets/route_back_action.h"

#include <QObject>

namespace tolvane {

template <class Page>
Page* leavesOnBack(Page* page, AppRouter& router)
{
    QObject::connect(page, &Page::backRequested, page, popRouteOrGoAction(router, QStringLiteral("/settings")));
    return page;
}

}  // namespace tolvane
