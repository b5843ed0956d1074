#pragma once

// The pieces of look the file change views share: the monospace face, icon glyphs that follow the
// theme, and a colour at an opacity.
//
//   row->addWidget(fileChangeGlyph(QStringLiteral("history"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));

#include "core/widgets/themed_text.h"

#include <QFont>
#include <QPixmap>

class QLabel;

namespace tolvane {

// "Menlo", then "Consolas", "DejaVu Sans Mono", "Courier New", "monospace".
QFont fileChangesMonospaceFont(double pixelSize, int weight = QFont::Normal);

QColor fileChangesOpacity(QColor color, double opacity);

QPixmap fileChangeGlyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio);

// A glyph of the icon font on its own, in a colour of the theme in force.
QLabel* fileChangeGlyph(const QString& glyph, double size, ColorFn color, const QString& key = {});

} // namespace tolvane

class QPushButton;

namespace tolvane {

// A leading glyph of a push button in a colour of the theme (greyed when disabled), redrawn on
// every theme change.
void setButtonGlyphIcon(QPushButton* button, const QString& glyph, ColorFn color);

} // namespace tolvane
