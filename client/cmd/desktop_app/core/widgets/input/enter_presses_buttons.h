#pragma once

// Return and Enter press the focused button as Space does: a drop zone's "Select images", a text
// tool's "Open file", a folder row's pick. Qt's buttons outside a dialog take only Space, so a
// keyboard user who pressed Enter on a focused button got nothing. In a dialog Enter stays the
// dialog's (its default button, or the focused button that Qt makes the default), as before.
// The app installs this once, before its window shows:
//
//   installEnterPressesButtons();

namespace tolvane {

void installEnterPressesButtons();

}  // namespace tolvane
