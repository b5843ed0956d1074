#pragma once

// The pieces of a tool page part's style: a rounded box whose colours are roles read from the
// theme where it is painted, so a part follows a theme switch without being built again.
//
//   const ToolBoxStyle card{.radius = 12, .fill = cardColorRole(), .border = dividerColorRole()};
//   paintToolBox(painter, QRectF(rect()), card, themeOf(this));

#include "core/widgets/text/themed_text.h"

#include <QRectF>

class QPainter;

namespace tolvane {

struct ToolBoxStyle {
    double radius = 0;
    ColorFn fill;    // none: no fill
    ColorFn border;  // none: no border, else one pixel wide
};

void paintToolBox(QPainter& painter, const QRectF& rect, const ToolBoxStyle& box, const ThemeData& theme);

// The card fill and the divider of tool pages (tool_page_colors.h), as colour roles.
ColorFn cardColorRole();
ColorFn dividerColorRole();

}  // namespace tolvane
