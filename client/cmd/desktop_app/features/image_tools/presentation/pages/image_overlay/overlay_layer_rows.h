#pragma once

// The rows of the overlay's layer list, top layer first: a row for each layer in sight, kept by
// the layer's path while it stays there and set again only when its layer, its name, its eye or
// its selection changed; a layer removed takes only its own row away, and a row scrolled out of
// sight is handed to a layer coming into it. Layers added on top (files arriving) cost their own
// rows only: the rows below are neither set nor moved in the list. Once a dragged row is dropped,
// the list moves the rows to where reorderOverlayLayers put their layers. A screen reader reads
// each row as a list item named by its layer.
//
//   OverlayLayerRows rows(list, {.toggle = ..., .remove = ...});
//   rows.show(layers_, selected_);        // after any change
//   rows.addOnTop(arrived);               // layers appended to layers_ since the last show

#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include "core/widgets/tool_page/cards_in_sight_keeper.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace tolvane {

class OverlayLayerRow;
class ReorderableCardList;

class OverlayLayerRows {
public:
    struct Actions {
        std::function<void(const QString& path)> toggle;
        std::function<void(const QString& path)> remove;
    };

    OverlayLayerRows(ReorderableCardList* list, Actions actions);
    ~OverlayLayerRows();
    OverlayLayerRows(const OverlayLayerRows&) = delete;
    OverlayLayerRows& operator=(const OverlayLayerRows&) = delete;

    void show(const QList<OverlayImage>& layers, std::optional<int> selected);
    // The rows of `arrived`, the layers put on top of those shown.
    void addOnTop(const QList<OverlayImage>& arrived);

private:
    Actions actions_;
    std::optional<int> selected_;
    // In the layers' order, the base first: the list shows them the other way round.
    CardsInSightKeeper<OverlayImage, OverlayLayerRow> rows_;
};

}  // namespace tolvane
