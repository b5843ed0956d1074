/*
 * Paints a rounded, translucent panel whose colours are asked from the current theme at every
 * paint.
 */
#include "features/plugins/presentation/tinted_panel.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

TintedPanel::TintedPanel(ColorFn fill, double opacity, double radius, ColorFn border, QWidget* parent)
    : QFrame(parent), fill_(std::move(fill)), opacity_(opacity), radius_(radius), border_(std::move(border))
{
}

void TintedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // The border function may be empty, giving a default side; `fill_` is called unchecked and
    // must be set.
    const BorderSide side = border_ ? BorderSide{border_(theme), 1} : BorderSide{};
    // The half-pixel inset keeps a 1 px line centred on the edge inside the widget.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, withAlpha(fill_(theme), opacity_), side);
}

} // namespace tolvane
