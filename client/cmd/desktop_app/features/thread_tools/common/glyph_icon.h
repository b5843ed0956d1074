#pragma once

// Icons of the icon font by glyph name, for the thread tools' buttons and rows whose symbols
// (compress, preview, flag, forum, mail ...) have no role of their own in AppIcon.
//
//   setButtonGlyph(compact, QStringLiteral("compress"));
//   row->addWidget(glyphLabel(QStringLiteral("flag"), 24, primary));

#include "core/widgets/themed_text.h"

#include <QString>

class QLabel;
class QPushButton;

namespace tolvane {

// Leading icon of a push button in its label's colour, greyed when disabled; follows the theme.
void setButtonGlyph(QPushButton* button, const QString& glyph);

// A glyph on its own, in a colour of the theme.
QLabel* glyphLabel(const QString& glyph, double size, ColorFn color, const QString& key = {});

} // namespace tolvane
