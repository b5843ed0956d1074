#pragma once

// The editor's state holder. The editor is rebuilt when the capability routing scope or the
// gateway changes; it lives while its card watches it, and goes (cancelling the call in flight)
// on the turn after the card.
//
//   RoutingEditorController& editor = scope.read(routingEditorProvider);
//   Subscription watch = scope.listen(routingEditorProvider, card, [card] { card->rebuild(); });

#include "features/settings/routing_editor/state/routing_editor_controller.h"

#include "core/state/provider.h"
#include "core/workspace/routing_service_provider.h"

#include <memory>

namespace tolvane {

extern const NotifierProvider<RoutingEditorController> routingEditorProvider;

} // namespace tolvane
