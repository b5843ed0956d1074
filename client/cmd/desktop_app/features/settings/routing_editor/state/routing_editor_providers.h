#pragma once

// The editor's state holder. The editor is made again when the capability routing scope or the
// gateway changes; it lives while a part of its card follows it, and goes (cancelling the call in
// flight) on the turn after the card.
//
//   const Follow editor(scope, routingEditorProvider);
//   bindShown(review, editor, [&scope] { return scope.read(routingEditorProvider).state().phase == RoutingPhase::review; });

#include "features/settings/routing_editor/state/routing_editor_controller.h"

#include "core/state/provider.h"
#include "core/workspace/routing_service_provider.h"

#include <memory>

namespace tolvane {

extern const NotifierProvider<RoutingEditorController> routingEditorProvider;

} // namespace tolvane
