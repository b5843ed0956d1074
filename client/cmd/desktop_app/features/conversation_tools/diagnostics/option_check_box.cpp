/*
 * Draws a check box by hand from the theme: a rounded box at the left, a check glyph when on, and
 * the label beside it. Size, hit area and painting share the same constants and the same font, so
 * a change to one of them has to be followed in the others.
 */
#include "features/conversation_tools/diagnostics/option_check_box.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

OptionCheckBox::OptionCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Must measure with the font that paintEvent draws with, or the label is cut off. A label 100 wide
// gives 18 + 10 + 100 + 2 = 130 by 32.
QSize OptionCheckBox::sizeHint() const
{
    const ThemeData& theme = themeOf(this);
    const QFontMetrics metrics(fontFor(theme, theme.textTheme.bodyMedium));
    return {kBox + kGap + metrics.horizontalAdvance(text()) + 2, kRowHeight};
}

// Makes the whole row clickable, including the gap and any room to the right of the label.
bool OptionCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void OptionCheckBox::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const ColorScheme& colors = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so the rectangle is inset by half the border. At height
    // 32 it starts at (1, 8) with side 16, and the 2 wide stroke then covers exactly 0 to 18
    // across and 7 to 25 down.
    const QRectF box(kBorder / 2, (height() - kBox) / 2.0 + kBorder / 2, kBox - kBorder, kBox - kBorder);
    // A partly checked box is painted as off.
    const bool on = checkState() == Qt::Checked;
    const QColor accent = isEnabled() ? colors.primary : colors.onSurface;
    painter.setPen(QPen(on ? accent : colors.onSurfaceVariant, kBorder));
    painter.setBrush(on ? accent : Qt::transparent);
    painter.drawRoundedRect(box, kRadius, kRadius);
    if (on) {
        // The pixmap is rendered for the screen's pixel ratio, so centring uses its
        // device-independent size; its raw pixel size would shift the mark on a scaled display.
        const QPixmap mark = glyphPixmap(QStringLiteral("check"), kBox - 4, colors.onPrimary, devicePixelRatioF());
        const QSizeF shown = mark.deviceIndependentSize();
        painter.drawPixmap(box.center() - QPointF(shown.width() / 2, shown.height() / 2), mark);
    }
    painter.setPen(colors.onSurface);
    painter.setFont(fontFor(theme, theme.textTheme.bodyMedium));
    painter.drawText(QRect(kBox + kGap, 0, width() - kBox - kGap, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace tolvane
