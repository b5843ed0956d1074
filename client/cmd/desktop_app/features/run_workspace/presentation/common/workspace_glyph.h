#pragma once

// A symbol of the icon font by glyph name, in a colour of the theme, following theme changes.

#include "core/widgets/themed_text.h"

class QLabel;

namespace tolvane {

QLabel* workspaceGlyph(const QString& glyph, double size, ColorFn color, const QString& key = {});
ColorFn primaryColor();
ColorFn errorColor();

} // namespace tolvane
