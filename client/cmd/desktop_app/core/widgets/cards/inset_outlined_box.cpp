/*
 * Asks the look function for fill, border and radius at each paint and hands them to
 * paintRoundedBox, keeping nothing of the theme in between.
 */
#include "core/widgets/cards/inset_outlined_box.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

// `look` must hold a function: paintEvent calls it unchecked, and an empty std::function throws.
InsetOutlinedBox::InsetOutlinedBox(TintedBox::LookFn look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {}

void InsetOutlinedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TintedBox::Look look = look_(themeOf(this));
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.fill, look.border);
}

} // namespace tolvane
