#pragma once

// Icons of the icon font by glyph name, for buttons and rows whose symbols
// (compress, preview, flag, forum, mail ...) have no role of their own in AppIcon.
//
//   setButtonGlyph(compact, QStringLiteral("compress"));
//   row->addWidget(glyphLabel(QStringLiteral("flag"), 24, primary));

#include "core/widgets/themed_text.h"

#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;

namespace tolvane {

// A glyph drawn at `size` in `color`, for a screen of `ratio` device pixels per point.
QPixmap glyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio = 1.0);

// Leading icon of a push button in its label's colour (or `color`), greyed when disabled;
// follows the theme.
void setButtonGlyph(QPushButton* button, const QString& glyph, ColorFn color = {});

// A glyph on its own, in a colour of the theme.
QLabel* glyphLabel(const QString& glyph, double size, ColorFn color, const QString& key = {});

} // namespace tolvane
