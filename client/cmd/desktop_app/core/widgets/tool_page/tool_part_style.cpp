/*
 * Paints a tool page part's rounded box and supplies the card and divider colours as functions of
 * the theme, resolved at each call.
 */
#include "core/widgets/tool_page/tool_part_style.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include <QPainter>

namespace tolvane {

void paintToolBox(QPainter& painter, const QRectF& rect, const ToolBoxStyle& box, const ThemeData& theme)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = box.fill ? box.fill(theme) : QColor(Qt::transparent);
    // An unset role can't be called, so a default BorderSide stands in.
    const BorderSide border = box.border ? BorderSide{box.border(theme), 1} : BorderSide{};
    paintRoundedBox(painter, rect, box.radius, fill, border);
}

ColorFn cardColorRole()
{
    return [](const ThemeData& theme) { return cardColor(theme); };
}

ColorFn dividerColorRole()
{
    return [](const ThemeData& theme) { return dividerColor(theme); };
}

}  // namespace tolvane
