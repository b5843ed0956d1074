#pragma once

// The editor's state holder. The editor is rebuilt when the capability routing scope or the
// gateway changes; its card invalidates it when it goes away, which cancels the call in flight.
//
//   RoutingEditorController& editor = scope.read(routingEditorProvider);
//   scope.invalidate(routingEditorProvider);      // in the card's destructor

#include "features/settings/routing_editor/state/routing_editor_controller.h"

#include "core/state/provider.h"
#include "core/workspace/routing_service_provider.h"

#include <memory>

namespace tolvane {

extern const NotifierProvider<RoutingEditorController> routingEditorProvider;

} // namespace tolvane
