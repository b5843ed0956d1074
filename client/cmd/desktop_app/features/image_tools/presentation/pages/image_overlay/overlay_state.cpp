/*
 * Reorders and removes overlay layers in the caller's list and returns the selected index for the
 * caller to store; an out-of-range source index leaves list and selection untouched.
 */
#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include <algorithm>

namespace tolvane {

std::optional<int> reorderOverlayLayers(QList<OverlayImage>& layers, int from, int to, std::optional<int> selected)
{
    const int n = int(layers.size());
    if (from < 0 || from >= n) {
        return selected;
    }
    const int moved = n - 1 - from;
    const OverlayImage layer = layers.takeAt(moved);
    // Display order is the reverse of list order, and the removal shifts a downward move by one.
    // With 4 layers, from 0 to 2 takes index 3 and inserts at 3 - 2 + 1 = 2.
    const int target = std::clamp(n - 1 - to + (from < to ? 1 : 0), 0, int(layers.size()));
    layers.insert(target, layer);
    if (selected && *selected == moved) {
        return std::clamp(target, 0, n - 1);
    }
    return selected;
}

std::optional<int> removeOverlayLayer(QList<OverlayImage>& layers, int index, std::optional<int> selected)
{
    if (index < 0 || index >= layers.size()) {
        return selected;
    }
    layers.removeAt(index);
    if (!selected) {
        return selected;
    }
    if (*selected == index) {
        return std::nullopt;
    }
    return *selected > index ? std::optional<int>(*selected - 1) : selected;
}

}  // namespace tolvane
