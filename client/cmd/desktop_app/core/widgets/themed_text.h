#pragma once

// Labels and icons whose look follows the theme in force where they are shown: the look is read
// when the widget is polished and again on every theme change, so a view may be built before it
// is placed in its window.

#include "core/theme/theme_data.h"
#include "core/widgets/elided_label.h"

#include <QFont>
#include <QLabel>

#include <functional>

namespace tolvane {

struct TextLook {
    QFont font;
    QColor color;
};

using TextLookFn = std::function<TextLook(const ThemeData&)>;
using ColorFn = std::function<QColor(const ThemeData&)>;

// Plain text (never markup), word-wrapped.
QLabel* themedLabel(const QString& text, TextLookFn look, const QString& key = {});
ElidedLabel* themedElidedLabel(const QString& text, int maxLines, TextLookFn look,
                               const QString& key = {});

// A look from a text style of the theme, in a colour of it, at an opacity.
TextLookFn styleLook(TextStyle TextTheme::*style, ColorFn color, double opacity = 1.0,
                     std::optional<int> weight = std::nullopt);
// A look of a fixed size and weight.
TextLookFn sizeLook(double size, int weight, ColorFn color, double opacity = 1.0);

// Colours a label's text by a style sheet (the theme's sheet overrides palette colours), keeping its
// font; an invalid colour returns it to the theme's text colour. Margins belong in the layout around it.
void setLabelColor(QLabel* label, const QColor& color);

ColorFn onSurface();
ColorFn onSurfaceVariant();

}  // namespace tolvane
