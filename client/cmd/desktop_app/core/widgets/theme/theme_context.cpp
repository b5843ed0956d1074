/*
 * Answers layout questions from the width of a widget's top-level window, not its own, so a narrow
 * panel in a wide window still counts as wide.
 */
#include "core/widgets/theme/theme_context.h"

#include "core/layout/app_layout_constraints.h"

namespace tolvane {

QSizeF windowSizeOf(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    // The default QSizeF has width -1, which is what the breakpoint checks receive for a null
    // widget.
    return window ? QSizeF(window->size()) : QSizeF();
}

bool BreakpointContextX::isCompact(const QWidget* widget)
{
    return Breakpoints::isCompact(windowSizeOf(widget).width());
}

bool BreakpointContextX::isMediumOrWider(const QWidget* widget)
{
    return Breakpoints::isMediumOrWider(windowSizeOf(widget).width());
}

bool BreakpointContextX::isWide(const QWidget* widget)
{
    return Breakpoints::isWide(windowSizeOf(widget).width());
}

double dialogWidthForContext(const QWidget* widget)
{
    return AppLayoutConstraints::dialogWidthForWindow(windowSizeOf(widget).width());
}

}  // namespace tolvane
