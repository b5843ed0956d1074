#pragma once

// The rows of a reorderable list brought to the cards a page keeps, one an entry, in the entries'
// order: a card new to the list is put in, a card still listed is moved to its place and kept, a
// row whose card the page no longer keeps is taken out. None of it is reported as a move. No row
// stays selected, as in a list built anew, and Tab reaches the cards in their order, where the
// list stands in its page.
//
//   placeCards(*list_, cards_.sync(files_));

#include <QList>

class QWidget;

namespace tolvane {

class ReorderableCardList;

void placeCards(ReorderableCardList& list, const QList<QWidget*>& cards);

}  // namespace tolvane
