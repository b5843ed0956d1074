#pragma once

#include <functional>
#include <QList>

class QLayout;
class QScrollArea;
class QWidget;

namespace tolvane {

// Empties a layout that a view rebuilds: every widget in it (also in nested layouts) leaves the
// tree at once, out of sight, and is deleted once the event loop is back, so a widget that asked
// for the rebuild from its own click or signal is not deleted under itself.
void clearLayout(QLayout* layout);

// Takes one widget out in the same way: hidden, out of the tree at once, deleted once the event
// loop is back. None is ignored. A widget retired in the middle of its own show (a resize it
// brought on retires it) stays out of sight too.
void retireWidget(QWidget* widget);

// Takes one widget out of sight the same way, deleted once the event loop is back and no drag
// runs, but left where it stands in the tree until then (its keys with it): for the rows of a long
// list, which a list lets go by the thousand when it is cleared. Taking each out of the tree at once
// walks its window's whole focus chain for each of them. One in the middle of its own show leaves
// the tree as retireWidget has it.
void retireInPlace(QWidget* widget);

// While one lives, the widgets retired meanwhile (by any of the calls here) leave the tree and
// sight as ever, but are deleted only once the last one has gone. A drag runs its own event loop,
// in which a page may rebuild what the drag is over, and the window system's drag holds on to the
// widget it is over: the drag keeps one for as long as it runs.
//
//   const RetiredWidgetsKept kept;   // around the drag's exec()
class RetiredWidgetsKept {
public:
    RetiredWidgetsKept();
    ~RetiredWidgetsKept();
    RetiredWidgetsKept(const RetiredWidgetsKept&) = delete;
    RetiredWidgetsKept& operator=(const RetiredWidgetsKept&) = delete;
};

// The view a holder shows, if any, taken out of `layout` and retired as above.
void retireFromLayout(QLayout* layout, QWidget* view);

// Puts `content` in the scroll area; the content before it is retired as above, where
// QScrollArea::setWidget would delete it at once, under a click of one of its own buttons.
void replaceScrollContent(QScrollArea* area, QWidget* content);

// What becomes of the widgets of a layout that gives way to a new one.
enum class LayoutWidgets { keep, retire };

// Deletes the container's layout, nested layouts included, so that a new one can be set on it.
// Its widgets stay children of the container, to be placed in the new layout (keep), or leave as
// clearLayout's do (retire). A container without a layout is left as it is.
//
//   dropLayout(filters_, LayoutWidgets::keep);
//   auto* row = new QHBoxLayout(filters_);
void dropLayout(QWidget* container, LayoutWidgets widgets);

// Lays a container out anew with the widgets it holds, for another form of it: its layout goes
// (the widgets stay), `arrange` sets the new one, laid out at once if the container is placed.
//
//   layOutAgain(tile, [this] { arrange(); });
void layOutAgain(QWidget* container, const std::function<void()>& arrange);

// Empties a layout as clearLayout(layout) does, for a view that rebuilds around widgets it keeps:
// a widget in `keep` only leaves the layout, and one that sits inside a retired widget first moves to the layout's own widget (out of
// sight until shown again), so it is never deleted with its holder. The caller places the kept
// widgets again, or hides one it leaves out, so that it does not show when its new parent does.
//
//   clearLayout(column_, {verifyField_});
//   column_->addWidget(buildVerifyBox(verifyField_));
void clearLayout(QLayout* layout, const QList<QWidget*>& keep);

} // namespace tolvane
