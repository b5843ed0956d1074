#pragma once

// The back action of a page shown as a route of its own: the route is popped, or, when the page
// was opened directly and there is nothing to pop, `fallback` is shown. Once the router is gone
// the action does nothing.
//
//   auto* page = new TextDiffPage(feedback, io, popRouteOrGoAction(router, QStringLiteral("/document-tools")));

#include "core/router/app_router.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace tolvane {

inline std::function<void()> popRouteOrGoAction(AppRouter& router, QString fallback)
{
    QPointer<AppRouter> target(&router);
    return [target, fallback = std::move(fallback)] {
        if (!target) {
            return;
        }
        if (target->canPop()) {
            target->pop();
        } else {
            target->go(fallback);
        }
    };
}

}  // namespace tolvane
