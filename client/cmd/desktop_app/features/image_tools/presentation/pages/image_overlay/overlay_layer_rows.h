#pragma once

// The rows of the overlay's layer list, top layer first: one row a layer, kept by the layer's
// path. A layer added gets its row made once, a layer still listed keeps its row (its name, its
// eye and its selection set in place, its buttons renamed for its index), a layer removed takes
// only its own row away. The list moves a dragged row itself when it is dropped, as
// reorderOverlayLayers moves the layer, so a reorder finds every row already in its place. A
// screen reader reads each row as a list item named by its layer.
//
//   OverlayLayerRows rows(list, {.toggle = ..., .remove = ...});
//   rows.show(layers_, selected_);

#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include "core/widgets/tool_page/card_list_keeper.h"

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

private:
    Actions actions_;
    // Read by the rows as they are set: how many layers there are and which is chosen.
    int shownCount_ = 0;
    std::optional<int> selected_;
    CardListKeeper<OverlayImage, OverlayLayerRow> rows_;
};

}  // namespace tolvane
