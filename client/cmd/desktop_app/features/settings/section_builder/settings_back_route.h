#pragma once

// Back on a page pushed from the settings hub: the route is popped, or, when the page was opened
// directly, the settings page is shown.
//
//   return leavesOnBack(new DeveloperSettingsPage, router);

#include "core/router/app_router.h"

#include <QObject>
#include <QPointer>

namespace tolvane {

template <class Page>
Page* leavesOnBack(Page* page, AppRouter& router)
{
    QPointer<AppRouter> target(&router);
    QObject::connect(page, &Page::backRequested, page, [target] {
        if (!target) {
            return;
        }
        if (target->canPop()) {
            target->pop();
        } else {
            target->go(QStringLiteral("/settings"));
        }
    });
    return page;
}

}  // namespace tolvane
