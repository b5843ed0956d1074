/*
 * Paints a rounded box in one of two looks, chosen by a flag that setHighlighted changes before it
 * asks for a repaint. Colours are looked up from the theme at each paint and not stored.
 */
#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

HighlightFrame::HighlightFrame(double radius, bool lowSurface, ChoiceTile::Accent accent, QWidget* parent)
    : QWidget(parent), radius_(radius), lowSurface_(lowSurface), accent_(std::move(accent))
{
}

void HighlightFrame::setHighlighted(bool on)
{
    highlighted_ = on;
    update();
}

void HighlightFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // While highlighted, the accent fill wins and lowSurface_ has no effect.
    const QColor fill = highlighted_ ? accent_.container(theme)
                                     : (lowSurface_ ? theme.colorScheme.surfaceContainerLow : QColor(Qt::transparent));
    // The box is inset by 1 px on each side: a widget of 100 by 40 gets a box of 98 by 38.
    paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius_, fill,
                    BorderSide{highlighted_ ? accent_.color(theme) : dividerColor(theme), highlighted_ ? 2.0 : 1.0});
}

}  // namespace tolvane
