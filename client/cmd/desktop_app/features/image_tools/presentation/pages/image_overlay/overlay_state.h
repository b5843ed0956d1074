#pragma once

// What the overlay page holds: its layers (index 0 is the base) and the list operations whose
// index rules the page and its tests share.

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct OverlayImage {
    QString path;
    QString fileName;
    int width = 0;
    int height = 0;
    double opacity = 1.0;
    bool isVisible = true;

    OverlayImage copyWith(std::optional<bool> visible, std::optional<double> newOpacity) const
    {
        OverlayImage copy = *this;
        copy.isVisible = visible.value_or(isVisible);
        copy.opacity = newOpacity.value_or(opacity);
        return copy;
    }
};

// Moves the layer shown at display position `from` (top layer first) to display position `to`
// (counted before the removal) and returns the new selection.
std::optional<int> reorderOverlayLayers(QList<OverlayImage>& layers, int from, int to, std::optional<int> selected);
// Removes layer `index` and returns the new selection.
std::optional<int> removeOverlayLayer(QList<OverlayImage>& layers, int index, std::optional<int> selected);

}  // namespace tolvane
