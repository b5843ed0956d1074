#pragma once

// The Tab order of a view read in sections, one after the other (a page's guidance above its
// tools, a shell's sidebar, top bar, page and status bar). Qt orders the focus chain by when each
// widget joined its window, so a part built or moved in later (a page the router makes, a card
// added once the page stands) is reached after everything that was there before it, wherever it
// lies on the screen.
//
//   chainTabOrder({guidance, searchHead, results});           // once the sections are built
//   const QList<QWidget*> stops = tabStopsBySection({sidebar, topBar, content, statusBar});
//   if (QWidget* to = tabStopAfter(stops, QApplication::focusWidget(), next)) to->setFocus(Qt::TabFocusReason);
//   holder->layout()->addWidget(dropZone); placeTabStopsWhereHeld(dropZone);   // a part put in later

#include <QList>

#include <functional>

class QWidget;

namespace tolvane {

// Whether Tab may reach `widget` now: shown, enabled, taking Tab focus, no proxy of its own.
bool isTabStopNow(const QWidget* widget);

// The stops Tab may reach now under each section (shown, enabled, taking Tab focus, no proxy of
// their own), section by section, each section's in the order of its window's focus chain.
QList<QWidget*> tabStopsBySection(const QList<QWidget*>& sections);

// The stop after `from` among `stops` (before it when `next` is false), going round; none when
// `from` is none of them.
QWidget* tabStopAfter(const QList<QWidget*>& stops, const QWidget* from, bool next);

// Puts the Tab stops under `part`, just placed in its holder, where the part stands in its page:
// before the first stop laid out after it in the widget tree (the settings beside a work area),
// else after the last one laid out before it; when the one before shares more of the part's
// holders (the settings still hidden, the next stop in another region of the window), after
// that one. A part that joins a window once the page stands
// joins its focus chain at the end, so a drop zone or a work column put in place after the
// settings beside it would be reached after them and the start button.
void placeTabStopsWhereHeld(QWidget* part);

// The widgets under `part` that take Tab focus (shown or not yet), parents before their children,
// siblings in the order they were made: the order a part built at once offers them in.
QList<QWidget*> tabStopsIn(const QWidget* part);

// Puts `stops` in the focus chain one after the other, the first of them right after `after`
// (none: they only follow each other); gives the last one placed (or `after` when none is). The
// cost follows the stops, not the window, also for stops of parts put in later, which join the
// window's chain behind every widget made before them: a list keeps its rows' stops in order
// this way, and chainTabOrder and placeTabStopsWhereHeld place theirs so.
QWidget* chainTabStops(QWidget* after, const QList<QWidget*>& stops);

// The nearest widget before `stop` in its window's focus chain that takes Tab focus and does not
// lie under `outside`; none when there is none.
QWidget* takingTabBefore(const QWidget* stop, const QWidget* outside);

// Reorders the focus chain so that every widget under the sections that takes Tab focus (shown or
// not yet) follows the ones of the sections before it; within a section the order stays.
void chainTabOrder(const QList<QWidget*>& sections);

// The stops Tab may reach now in `part`'s window outside `part` (a notice the window shows above
// the shell), in the order of the window's focus chain.
QList<QWidget*> tabStopsBeside(const QWidget* part);

// A part that walks Tab through its window in its own order (the shell, region by region, with
// the stops beside it) takes the walk over from those stops too: Qt would go on from them in the
// order the widgets were made. The part sets its step while it lives; a part beside it asks for a
// step from the window's focused widget, which says whether the focus moved.
//
//   setWindowTabWalk(this, [this](bool next) { return walkTab(next); });
//   if (stepWindowTabWalk(window(), next)) return true;   // in a part beside it
void setWindowTabWalk(QWidget* part, std::function<bool(bool next)> step);
bool stepWindowTabWalk(const QWidget* window, bool next);

}  // namespace tolvane
