#pragma once

// The fill of the chosen row in the frame and layer lists, in the theme in force where the row
// is shown and again on every theme change:
//
//   if (current)
//       fillSelectedRow(row, [](const ThemeData& t) { return t.colorScheme.secondaryContainer; });
//
// Drawn through the style sheet: a row inside a list's viewport showed the platform's white in
// place of a palette fill, whatever colour the palette held.

#include "core/widgets/text/themed_text.h"

class QWidget;

namespace tolvane {

void fillSelectedRow(QWidget* row, ColorFn colour);

}  // namespace tolvane
