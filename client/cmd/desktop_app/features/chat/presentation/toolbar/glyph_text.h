#pragma once

// Material Icons glyphs by name, as a label or as an icon for menus and buttons.

#include <QColor>
#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

namespace tolvane {

QLabel* glyphLabel(const QString& glyph, double size, QWidget* parent = nullptr);
void setGlyphColor(QLabel* label, const QColor& color);
QIcon glyphIcon(const QString& glyph, double size, const QColor& color);

} // namespace tolvane
