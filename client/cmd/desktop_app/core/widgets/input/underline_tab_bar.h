#pragma once

// The settings pages' tab bar look: flat tabs in the muted text colour, the selected one in the
// primary colour over a 3-point underline; it follows theme changes and the selection.

#include <QStringList>

class QTabBar;

namespace tolvane {

struct UnderlineTabLook {
    // One glyph name per tab, in order, drawn before its label in the label's colour.
    QStringList glyphs;
    // The plug-in settings pages' bar: 52 points high, larger labels, a tinted hover.
    bool tall = false;
};

void applyUnderlineTabLook(QTabBar* tabs, const UnderlineTabLook& look = {});

} // namespace tolvane
