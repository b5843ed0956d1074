#pragma once

// A card of a reorderable list dropped at a point of its viewport, as the window system ends a
// drag over it: the drag enters there and is dropped, then the move's report is let through. The
// test platform runs no drag of its own, so a test drops what the list's drag would carry.
//
//   dropCard(*list, 0, cardPoint(*list, 2, CardPart::lowerHalf));   // the first card goes last
//
// A suite that links tolvane_real_drag_platform runs on a platform whose drags run their own loop,
// as a desktop's do; there the mouse drags for real:
//
//   dragWithMouse({tile, tile->rect().center()}, [&] { loadOneMore(); }, [&] { return MousePlace{target(), {10, 10}}; });

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMimeData;

namespace tolvane {
class ReorderableCardList;
}

namespace tolvane::test {

enum class CardPart { upperHalf, middle, lowerHalf };

// A point of the card of `row`, in the list's viewport.
QPoint cardPoint(const ReorderableCardList& list, int row, CardPart part);

// Whether the list took the drop: of what its drag of the card at `from` carries, or of `data`.
bool dropCard(ReorderableCardList& list, int from, QPoint at);
bool dropData(ReorderableCardList& list, const QMimeData& data, QPoint at);

// A point of a widget, for the mouse.
struct MousePlace {
    QPointer<QWidget> widget;
    QPoint at;
};

// The mouse pressed at `from` and moved past the drag distance, which starts the drag there; inside
// the drag's own loop `during` runs (a load landing, a page rebuilt), then the mouse moves to where
// `onto` says (asked only then, for what `during` left) and is released there, which drops or, off
// any target, cancels. Returns once the drag has ended: whether `during` ran inside it.
bool dragWithMouse(MousePlace from, const std::function<void()>& during, const std::function<MousePlace()>& onto);

// The three drags a page's list must get right, each from the order the one before left: the first
// card down past the last, the last up onto the upper half of the first, and the middle one dropped
// on itself. `list` finds the list the page shows (it may rebuild it on a move); the result is
// `order` after each drag, or empty when a list was missing or not laid out.
QStringList dragDownUpAndOntoItself(const std::function<ReorderableCardList*()>& list, const std::function<QString()>& order);

}  // namespace tolvane::test
