#include "features/plugins/presentation/plugin_card_frame.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QPainter>

namespace tolvane {

void PluginCardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerLow,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

} // namespace tolvane
