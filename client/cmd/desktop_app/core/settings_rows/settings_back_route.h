#pragma once

// Back on a page pushed from the settings hub, by its back button or by Escape: the route is
// popped, or, when the page was opened directly, the settings page is shown.
//
//   return leavesOnBack(new DeveloperSettingsPage, router);

#include "core/router/app_router.h"
#include "core/widgets/navigation/escape_goes_back.h"
#include "core/widgets/navigation/route_back_action.h"

#include <QObject>

namespace tolvane {

template <class Page>
Page* leavesOnBack(Page* page, AppRouter& router)
{
    const std::function<void()> back = popRouteOrGoAction(router, QStringLiteral("/settings"));
    QObject::connect(page, &Page::backRequested, page, back);
    goBackOnEscape(page, back);
    return page;
}

}  // namespace tolvane
