/*
 * Checks a mode against the offered list and compares the draft with the confirmed policy; without
 * a policy nothing is dirty.
 */
#include "features/settings/routing_editor/state/routing_editor_state.h"

#include <algorithm>

namespace tolvane {

bool isKnownRoutingMode(RoutingMode mode)
{
    return std::find(knownRoutingModes.begin(), knownRoutingModes.end(), mode) != knownRoutingModes.end();
}

bool RoutingEditorState::dirty() const
{
    if (!configuration) {
        return false;
    }
    if (mode != configuration->mode || targets.size() != configuration->targets.size()) {
        return true;
    }
    // Order does not count: configured A, B against edited B, A is not dirty, against A, C it is.
    return std::any_of(configuration->targets.begin(), configuration->targets.end(),
        [this](const RoutingTarget& configured) { return !targets.contains(configured); });
}

} // namespace tolvane
