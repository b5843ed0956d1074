#include "features/document_tools/presentation/pages/common/card_rows.h"

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

namespace tolvane {

void placeCards(ReorderableCardList& list, const QList<QWidget*>& cards)
{
    for (int row = list.count() - 1; row >= 0; --row) {
        if (!cards.contains(list.card(row))) {
            list.removeCard(row);
        }
    }
    // The rows before `at` hold their cards already, so a card listed further down is moved up.
    for (int at = 0; at < cards.size(); ++at) {
        if (at < list.count() && list.card(at) == cards.at(at)) {
            continue;
        }
        int listed = -1;
        for (int row = at + 1; row < list.count() && listed < 0; ++row) {
            listed = list.card(row) == cards.at(at) ? row : -1;
        }
        if (listed >= 0) {
            list.moveCard(listed, at);
        } else {
            list.insertCard(at, cards.at(at));
        }
    }
    // The rows stand as in a list just built: none marked by the press that moved a card.
    list.clearSelection();
    list.setCurrentIndex(QModelIndex());
    // Tab goes through the cards in their order, where the list stands in its page: a card put
    // in later joins the window's focus chain at its end, and a moved one keeps its old place.
    if (!cards.isEmpty()) {
        chainTabOrder(cards);
        placeTabStopsWhereHeld(&list);
    }
}

}  // namespace tolvane
