/*
 * Paints the card in the current theme's colours, and leaves the inset to the frame's contents
 * margins, which a layout set on it respects.
 */
#include "core/widgets/cards/low_surface_card_frame.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

LowSurfaceCardFrame::LowSurfaceCardFrame(double radius, int inset, QWidget* parent) : QFrame(parent), radius_(radius)
{
    setContentsMargins(inset, inset, inset, inset);
}

void LowSurfaceCardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    // The whole rect goes in, because paintRoundedBox itself moves the outline in by half its
    // width.
    paintRoundedBox(painter, QRectF(rect()), radius_, colors.surfaceContainerLow, BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
