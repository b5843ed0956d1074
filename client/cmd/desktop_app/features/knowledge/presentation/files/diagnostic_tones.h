#pragma once

// The tones of the file diagnostics: a state's colour as a style-sheet tint, and the same colour
// for themed text and glyphs that keep it whatever the theme.
//
//   box->setStyleSheet(QStringLiteral("#x { background: %1; }").arg(diagnosticTint(tone, 0.08)));
//   row->addWidget(glyphLabel(glyph, 20, diagnosticFixedTone(tone)));

#include "core/widgets/text/themed_text.h"

#include <QColor>
#include <QString>

namespace tolvane {

// "#AARRGGBB" of `color` at `alpha` opacity.
inline QString diagnosticTint(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color.name(QColor::HexArgb);
}

inline ColorFn diagnosticFixedTone(const QColor& color)
{
    return [color](const ThemeData&) { return color; };
}

} // namespace tolvane
