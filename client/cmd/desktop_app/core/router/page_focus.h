#pragma once

// Where the keyboard focus goes when a page comes to the front: into it. Left where the user
// pressed (a sidebar row, a shortcut's window), the focus stayed on the row, and Space or Return
// went to the sidebar again instead of the page the user had just opened.
//
//   stack->setCurrentWidget(page);
//   focusFrontPage(page);

class QWidget;

namespace tolvane {

// Whether the page coming to the front was shown before or has just been made.
enum class FrontPage { shownBefore, made };

// Gives `page` the focus unless it is in the page already or in a dialog or popup over the
// window: the page's control that had it last (coming back to a page finds it as it was left),
// else the page's first control (firstTabStopOf), else the page itself. A page just made takes it
// in its first control wherever in it the focus already is.
void focusFrontPage(QWidget* page, FrontPage kind = FrontPage::shownBefore);

// The control under `page` the focus goes to first: the one marked so when it takes the focus now,
// else the first one Tab stops on now, in the window's focus chain; none when the page has none
// (yet).
QWidget* firstTabStopOf(const QWidget* page);

// Marks the control a page gives the focus to as it comes to the front when that is not its first
// Tab stop: a search page's query field, below the chips that choose where it searches.
void markFirstControl(QWidget* control);

}  // namespace tolvane
