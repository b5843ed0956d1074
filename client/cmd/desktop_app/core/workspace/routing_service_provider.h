#pragma once

// The capability routing gateway of the node agent, shared by every screen that lists or edits
// routing candidates; tests override it with a scripted service.
//
//   std::shared_ptr<const RoutingService> routing = ref.read(routingServiceProvider);

#include "core/services/capability/grpc_routing_service.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<const RoutingService>> routingServiceProvider;

} // namespace tolvane
