/*
 * Paints a rounded, optionally accented box by asking the stored callback for its look on each
 * paint, so no colour is cached.
 */
#include "features/search/presentation/results/search_tinted_box.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QPainter>

namespace tolvane {

// An alpha of 51 becomes 51 / 255 = 0.2 for withAlpha.
QColor alpha255(QColor color, int alpha)
{
    return withAlpha(color, alpha / 255.0);
}

SearchTintedBox::SearchTintedBox(LookFn look, QWidget* parent) : QWidget(parent), look_(std::move(look))
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void SearchTintedBox::paintEvent(QPaintEvent*)
{
    const Look look = look_(themeOf(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), look.radius, look.fill, look.border);
    // The bar needs both a valid colour and a positive width; it is drawn last, over the fill and
    // border.
    if (look.accent.isValid() && look.accentWidth > 0)
        painter.fillRect(QRectF(0, 0, look.accentWidth, height()), look.accent);
}

} // namespace tolvane
