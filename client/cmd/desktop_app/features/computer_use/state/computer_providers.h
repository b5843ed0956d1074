#pragma once

// The computer-use controllers, one per space and thread, and the gateways they are built with.
//
//   ComputerController& computer = scope.read(computerProvider(ComputerScope{space, thread}));
//   Subscription watch = scope.listen(computerProvider(key), panel, [panel] { panel->render(); });
//
// A controller lives while something watches it (the computer panel): on the turn after its last
// watcher went, it is disposed, which disables a session it had asked for.

#include "features/computer_use/state/computer_controller.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

// Makes a new gateway, with no control token and no enable request id, on every call.
using ComputerGatewayFactory = std::function<std::shared_ptr<ComputerGateway>()>;

extern const Provider<ComputerGatewayFactory> computerGatewayProvider;
extern const NotifierProviderFamily<ComputerController, ComputerScope> computerProvider;

} // namespace tolvane
