#pragma once

// A label showing a glyph of the icon font holds the glyph's name as its text ("chat_bubble",
// "push_pin"): the font's ligatures draw the symbol from it. Read as it is, a screen reader would
// speak that name. Such a label is decoration beside the text that says what it stands for, so it
// is told as an unnamed graphic, unless it was given a spoken name of its own. Only labels are
// touched: a button whose only content is a glyph keeps the name it was given.
//
// Installed once, with the icon font (iconFont()); a label that leaves the icon font reads its text
// again.

class QFont;

namespace tolvane {

void keepGlyphLabelsSilent();
// Whether a widget's font is the icon font, so that its text is a glyph name, not words.
bool isIconFont(const QFont& font);

} // namespace tolvane
