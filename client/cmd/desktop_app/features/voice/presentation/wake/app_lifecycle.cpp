/*
 * Translates Qt's application state into the app's lifecycle values and decides which of them
 * count as foreground.
 */
#include "features/voice/presentation/wake/app_lifecycle.h"

namespace tolvane {

AppLifecycle appLifecycleFrom(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycle::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycle::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycle::hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycle::paused;
    }
    // Reached only for a value outside the cases above, which then counts as active.
    return AppLifecycle::resumed;
}

bool inForeground(AppLifecycle state)
{
    return state == AppLifecycle::resumed || state == AppLifecycle::inactive || state == AppLifecycle::hidden;
}

} // namespace tolvane
