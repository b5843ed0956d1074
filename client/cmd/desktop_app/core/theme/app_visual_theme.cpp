/*
 * Supplies the dark and light fallback colours of the shell frame, each built once on first use,
 * and the list of colour members.
 */
#include "core/theme/app_visual_theme.h"

namespace tolvane {

const std::array<QColor AppVisualTheme::*, 9>& AppVisualTheme::fields()
{
    using S = AppVisualTheme;
    // The size is fixed at nine: an entry left out would still compile and leave a null member
    // pointer at the end.
    static const std::array<QColor S::*, 9> list = {
        &S::shellGradientStart,
        &S::shellGradientMiddle,
        &S::shellGradientEnd,
        &S::contentSurface,
        &S::contentBorder,
        &S::statusBarSurface,
        &S::separator,
        &S::resizeHandle,
        &S::resizeHandleActive,
    };
    return list;
}

const AppVisualTheme& AppVisualTheme::darkFallback()
{
    // The high byte is alpha: 0x4D000000 is black at 77/255, about 30 percent.
    static const AppVisualTheme theme = fromArgb({
        0xFF0F172A, 0xFF172554, 0xFF020617, 0x4D000000, 0x33FFFFFF, 0x33000000,
        0x1AFFFFFF, 0x14FFFFFF, 0x8AFFFFFF,
    });
    return theme;
}

const AppVisualTheme& AppVisualTheme::lightFallback()
{
    static const AppVisualTheme theme = fromArgb({
        0xFFE0F2FE, 0xFFF3E8FF, 0xFFFCE7F3, 0x66FFFFFF, 0x33FFFFFF, 0x33FFFFFF,
        0x1A000000, 0x14000000, 0x61000000,
    });
    return theme;
}

QList<QColor> AppVisualTheme::shellGradientColors() const
{
    return {shellGradientStart, shellGradientMiddle, shellGradientEnd};
}

}  // namespace tolvane
