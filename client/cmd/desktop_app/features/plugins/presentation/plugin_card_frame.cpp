/*
 * Draws the plug-in card in one free function that the frame's paint event calls with itself, so a
 * widget that is not this frame gets the same look.
 */
#include "features/plugins/presentation/plugin_card_frame.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

void paintPluginCard(QWidget& card)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(&card);
    // The half-point inset keeps the 1-point stroke whole: a card 100 wide is outlined from 0.5 to
    // 99.5.
    paintRoundedBox(painter, QRectF(card.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerLow,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

void PluginCardFrame::paintEvent(QPaintEvent*)
{
    paintPluginCard(*this);
}

} // namespace tolvane
