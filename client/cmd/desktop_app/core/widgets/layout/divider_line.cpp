/*
 * Builds a parentless tinted box, one pixel thick, coloured through a function of the theme.
 */
#include "core/widgets/layout/divider_line.h"

#include "core/widgets/cards/tinted_box.h"

namespace tolvane {

QWidget* dividerLine(Qt::Orientation orientation, ColorFn color)
{
    if (!color) {
        color = [](const ThemeData& t) { return t.colorScheme.outlineVariant; };
    }
    auto* line = new TintedBox(std::move(color), 0);
    if (orientation == Qt::Horizontal) {
        // Only the thickness is fixed; the length is left to the layout.
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
}

}  // namespace tolvane
