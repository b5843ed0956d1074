#pragma once

// A glyph on a rounded square filled with a diagonal gradient (top left to bottom right), drawn
// once into a pixmap for a label: the brand mark of the sidebar, the greeting emblem of home.
//
//   GradientGlyphTile tile{40, 12, scheme.primary, scheme.tertiary, QStringLiteral("folder_special"), 24, scheme.onPrimary};
//   label->setPixmap(gradientGlyphTilePixmap(tile, devicePixelRatioF()));

#include <QColor>
#include <QPixmap>
#include <QString>

namespace tolvane {

struct GradientGlyphTile {
    int side = 0;
    double radius = 0;
    QColor from;
    QColor to;
    QString glyph;  // a Material Icons ligature name, centred
    double glyphSize = 0;
    QColor glyphColor;
};

QPixmap gradientGlyphTilePixmap(const GradientGlyphTile& tile, qreal ratio);

} // namespace tolvane
