#pragma once

// The run workspace panel's sections as the app builds them: approval tiles, the plan, memory
// review, connector actions, sub-agent tiles and the execution route, joined to the run
// workspace's state. The route state follows the current run through `bridgeRunToRoutes`, for as
// long as `owner` lives.
//
//   auto* panel = new RunWorkspacePanel(scope, productionRunWorkspaceSections(scope), parent);
//   bridgeRunToRoutes(scope, panel);

#include "features/run_workspace/presentation/run_workspace_sections.h"

class QObject;

namespace tolvane {

class ProviderContainer;

RunWorkspaceSections productionRunWorkspaceSections(ProviderContainer& scope);
void bridgeRunToRoutes(ProviderContainer& scope, QObject* owner);

} // namespace tolvane
