#pragma once

// Puts the search lens at the leading edge of a search field, drawn in the theme's muted text
// colour (following a theme change), or as an icon of the caller's:
//
//   addSearchLens(field, 16);
//
// Qt shows an icon of a line edit as a small button of the field (22 by 18), which screen readers
// list among its controls; without a text of its own it would be read as a bare button. The lens
// is named "search" in the language in force, and follows a language switch.

class QAction;
class QIcon;
class QLineEdit;

namespace tolvane {

QAction* addSearchLens(QLineEdit* field, const QIcon& lens);
// The lens glyph `size` points high, in the theme's on-surface-variant colour.
QAction* addSearchLens(QLineEdit* field, double size);

} // namespace tolvane
