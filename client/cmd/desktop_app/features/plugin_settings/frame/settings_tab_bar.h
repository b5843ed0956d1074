#pragma once

// The look of the plug-in settings tab bars: transparent tabs, the selected one in the primary
// colour over a 3-point bar, each with a leading glyph in its text colour; it follows the theme
// and the selection.

#include <QStringList>

class QTabBar;

namespace tolvane {

// `glyphs` holds one glyph name per tab, in order.
void styleSettingsTabBar(QTabBar* tabs, const QStringList& glyphs);

} // namespace tolvane
