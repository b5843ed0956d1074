#pragma once

// What the application's root scope uses in production: the node-agent supervisor and connector
// in the start-up loader, telemetry for the start-up operation and page views, the plug-in
// channel manager, and the supervisor's exit clean-up.
//
//   AppFrame frame(channels, productionOverrides());
//   frame.exitCleanup = stopNodeAgentOnClientExit;
//   frame.onRootScope = startRootServices;

#include "core/state/provider.h"
#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace tolvane {

std::vector<Override> productionOverrides();
// Stops the node agent when it runs as this client's process (not as a background service).
QCoro::Task<void> stopNodeAgentOnClientExit();
// What the root view starts with: the screens and the shell of the built areas, and the
// client-update controller with its periodic checks. `scope` outlives the root view.
void startRootServices(ProviderContainer& scope);

}  // namespace tolvane
