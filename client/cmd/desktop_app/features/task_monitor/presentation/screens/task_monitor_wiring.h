#pragma once

// Where the task monitor joins the app: its page on the "/task-monitor" route (and the route
// that opens it on the active tab), and the status bar's two group providers fed from the live
// task map instead of staying empty.
//
//   registerTaskMonitorScreen(scope);
//   overrides += taskMonitorStatusBarOverrides();

#include "core/state/provider.h"

#include <vector>

namespace tolvane {

class ProviderContainer;

void registerTaskMonitorScreen(ProviderContainer& scope);
void unregisterTaskMonitorScreen();
std::vector<Override> taskMonitorStatusBarOverrides();

} // namespace tolvane
