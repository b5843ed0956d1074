#pragma once

// Labels and icons whose look follows the theme in force where they are shown: the look is read
// when the widget is polished and again on every theme change, so a view may be built before it
// is placed in its window.

#include "core/theme/theme_data.h"
#include "core/widgets/text/elided_label.h"

#include <QFont>
#include <QLabel>

class QBoxLayout;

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
// Style sheet declarations of a label's own frame (a chip's fill, a badge's outline), e.g.
// "background: #1a4285f4; border-radius: 6px;".
using SheetFn = std::function<QString(const ThemeData&)>;
// A themed label that draws a frame of its own, read with its look on every theme change. A sheet
// set on a themed label by hand is replaced by its look when the label is polished: a frame goes here.
//
//   auto* chip = themedFramedLabel(type, styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
//                                  [](const ThemeData& theme) { return QStringLiteral("border-radius: 6px;"); });
QLabel* themedFramedLabel(const QString& text, TextLookFn look, SheetFn frame, const QString& key = {});
// Gives a label of themedLabel or themedFramedLabel another look in place (a line that dims or
// takes another colour with the state of its page); the label's frame stays.
void setThemedLook(QLabel* label, TextLookFn look);
ElidedLabel* themedElidedLabel(const QString& text, int maxLines, TextLookFn look,
                               const QString& key = {});
// The same for a label of themedElidedLabel.
void setThemedLook(ElidedLabel* label, TextLookFn look);

// Adds a wrapping `label` to `layout`, placed as `alignment` says, at the width its text takes on
// one line as far as the layout has room, and across the whole width with its lines aligned the
// same way once it wraps. A wrapping label aligned by the layout itself is given its size hint's
// width, narrower than one line, while the layout gives it the height of its lines at the full
// width: the lines it wraps onto are cut off.
QLabel* addAlignedText(QBoxLayout* layout, QLabel* label, Qt::Alignment alignment, int stretch = 0);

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
