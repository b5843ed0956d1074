#pragma once

// The focus the app gives back is one it keeps itself. Qt's focusWidget() of a widget that is not
// a window is a pointer Qt remembers, not a live answer: Qt clears it only along the chain of
// parents a control has as it goes, so a control deleted after its page was taken out of the tree
// (a tool page's result button, gone with its page) can stay named on the page above, and a read
// of it reads freed memory. The app watches the focus move once, application-wide, and keeps for
// every area it follows (each routed page, each tool page, each dialog or layer) the last control
// that held the focus inside it, as a QPointer.
//
//   KeptFocus::follow(page);                        // as the page is made
//   if (QWidget* last = KeptFocus::lastIn(page))    // as it comes back to the front
//       last->setFocus(Qt::OtherFocusReason);
//   QWidget* now = KeptFocus::inWindowOf(widget);   // what holds the keyboard in its window

class QWidget;

namespace tolvane::KeptFocus {

// Starts following the focus application-wide, once: before any window shows (the app's start,
// a part that will read the focus of its window as it is made). Following an area starts it too.
void watch();

// Follows the focus moving into `area` from now on, as long as the area lives.
void follow(QWidget* area);

// The last control that held the focus inside `area` while the area was followed, when it still
// stands there (not deleted, not taken out of the area); none otherwise. Whether it is shown and
// enabled now is the caller's to check.
QWidget* lastIn(const QWidget* area);

// The nearest followed area holding `widget` (itself included); none when it stands in none.
QWidget* areaOf(const QWidget* widget);

// The innermost followed area shown now in `window` outside `except` (a layer that is closing):
// the page in front, or the tool page in front inside it; none when none is shown.
QWidget* frontAreaIn(const QWidget* window, const QWidget* except = nullptr);

// The control holding the keyboard focus in `widget`'s window: the application's focus widget
// when it is in that window, else the last control the app saw focused in it while it still
// stands there (a window's own remembered focus can be as stale as a page's).
QWidget* inWindowOf(const QWidget* widget);

}  // namespace tolvane::KeptFocus
