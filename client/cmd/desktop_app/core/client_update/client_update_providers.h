#pragma once

// The update service and the application-wide update controller, from the provider container.
// Tests override clientUpdateServiceProvider with a scripted service.

#include "core/client_update/client_update_controller.h"
#include "core/client_update/client_update_operations.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

// ClientUpdateService::instance(), shared without ownership.
std::shared_ptr<ClientUpdateOperations> sharedClientUpdateService();

inline const Provider<std::shared_ptr<ClientUpdateOperations>> clientUpdateServiceProvider{
    "clientUpdateServiceProvider", [](Ref&) { return sharedClientUpdateService(); }};

inline const NotifierProvider<ClientUpdateController> clientUpdateControllerProvider{
    "clientUpdateControllerProvider",
    [](Ref& ref) { return std::make_unique<ClientUpdateController>(ref.read(clientUpdateServiceProvider)); },
    {&clientUpdateServiceProvider}};

}  // namespace tolvane
