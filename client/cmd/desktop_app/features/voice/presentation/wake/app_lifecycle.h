#pragma once

// The app lifecycle as the wake listener sees it, from Qt's application state and the quit signal.
// The app counts as in the foreground while resumed, inactive or hidden.
//
//   const AppLifecycle state = appLifecycleFrom(QGuiApplication::applicationState());
//   if (!inForeground(state)) { ... }

#include <Qt>

namespace tolvane {

enum class AppLifecycle { resumed, inactive, hidden, paused, detached };

AppLifecycle appLifecycleFrom(Qt::ApplicationState state);
bool inForeground(AppLifecycle state);

} // namespace tolvane
