#pragma once

// The settings pages' tab bar look: flat tabs in the muted text colour, the selected one in the
// primary colour over a 3-point underline; it follows theme changes.

class QTabBar;

namespace tolvane {

void applyUnderlineTabLook(QTabBar* tabs);

} // namespace tolvane
