#pragma once

// A scroll area is read as Qt reads it: its viewport, the holder of each scroll bar shown and its
// corner widget are its children, in that order. A child asked for by a number the area no longer
// has answers none. A screen reader counts the children and then asks for them one by one; when a
// scroll bar hid between the two (the content became short enough, the window grew), Qt 6.4's own
// interface read past the end of its list and the app crashed under the reader. The app installs
// this once, before its first window shows:
//
//   installScrollAreaAccessible();
//
// Scroll areas Qt reads as something else (text fields, lists, tables) keep Qt's own interfaces.

namespace tolvane {

void installScrollAreaAccessible();

}  // namespace tolvane
