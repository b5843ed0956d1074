#pragma once

// Icon glyphs of the bubbles by their icon-font name ("content_copy", "thumb_up"): the shared
// icon list holds only the app-wide ones.

#include "core/widgets/text/glyph_icon.h"

#include <QColor>
#include <QString>

class QLabel;
class QPixmap;
class QToolButton;

namespace tolvane {

// The side of a message action button: smaller than the app's 40 so the row stays quiet.
inline constexpr int kMessageActionSize = 32;

QLabel* glyphLabel(const QString& glyph, double size, const QColor& color);
// A flat icon button of the design system; an invalid colour keeps the theme's.
QToolButton* messageActionButton(const QString& glyph, const QString& tooltip, const QString& key,
    const QColor& color = {});

}  // namespace tolvane
