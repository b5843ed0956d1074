#pragma once

// The fill of a tool page's cards and docked bars, and the line between its parts: the theme's
// own card fill and divider where it names them, the surface and outline variant where not.

#include <QColor>

namespace tolvane {

struct ThemeData;

QColor cardColor(const ThemeData& theme);
QColor dividerColor(const ThemeData& theme);

}  // namespace tolvane
