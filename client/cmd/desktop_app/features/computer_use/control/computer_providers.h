#pragma once

// The computer-use controllers, one per space and thread, and the gateways they are built with.
//
//   ComputerController& computer = scope.read(computerProvider(ComputerScope{space, thread}));
//   scope.invalidate(computerProvider(key));       // its last watcher went: disposed, session disabled
//
// The container keeps a family member until it is invalidated, so whoever watches a controller
// (the computer panel) invalidates it when it stops watching.

#include "features/computer_use/control/computer_controller.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

// Makes a new gateway, with no control token and no enable request id, on every call.
using ComputerGatewayFactory = std::function<std::shared_ptr<ComputerGateway>()>;

extern const Provider<ComputerGatewayFactory> computerGatewayProvider;
extern const NotifierProviderFamily<ComputerController, ComputerScope> computerProvider;

} // namespace tolvane
