#pragma once

// The control a dialog or a sheet was opened from, to give the keyboard focus back to as it
// closes. Most buttons take no focus from a click, so the focus widget at that moment is often
// some control the user left long before (a sidebar row): handed back there, one Space opened
// another page. The app watches the pointer once, before its window shows:
//
//   installOpeningControlWatch();
//   opener_ = openingControl();   // as the dialog shows

class QWidget;

namespace tolvane {

// Watches presses and keys application-wide; installing again does nothing.
void installOpeningControlWatch();

// The control the pointer pressed last, when that press came after the last key and the control
// is still shown (a press inside a menu or another popup counts for the control that opened
// it); else the widget holding the keyboard focus. None when neither is there.
QWidget* openingControl();

}  // namespace tolvane
