/*
 * Supplies the list of colour members that lets generic code walk this extension, and its built-in
 * dark and light instances. The instances are plain value lists in the order of fields(), so a
 * colour added or moved must change place in all three.
 */
#include "core/theme/status_visual_theme.h"

namespace tolvane {

const std::array<QColor StatusVisualTheme::*, 19>& StatusVisualTheme::fields()
{
    using S = StatusVisualTheme;
    // Member pointers, not colours: one list serves every instance.
    static const std::array<QColor S::*, 19> list = {
        &S::success,
        &S::successText,
        &S::successSurface,
        &S::successBorder,
        &S::info,
        &S::infoText,
        &S::infoSurface,
        &S::infoBorder,
        &S::warning,
        &S::warningText,
        &S::warningSurface,
        &S::warningSurfaceStrong,
        &S::warningBorder,
        &S::error,
        &S::errorText,
        &S::errorSurface,
        &S::errorBorder,
        &S::neutral,
        &S::neutralSurface,
    };
    return list;
}

const StatusVisualTheme& StatusVisualTheme::darkFallback()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Alpha comes first: 0x26 is 38/255, about 15 %.
    static const StatusVisualTheme theme = fromArgb({
        0xFF34D399, 0xFFA7F3D0, 0x2610B981, 0x6610B981, 0xFF60A5FA, 0xFFBFDBFE,
        0x263B82F6, 0x663B82F6, 0xFFFBBF24, 0xFFFDE68A, 0x14F59E0B, 0x29F59E0B,
        0x66FBBF24, 0xFFF87171, 0xFFFECACA, 0x26EF4444, 0x66EF4444, 0xFF94A3B8,
        0x2694A3B8,
    });
    return theme;
}

const StatusVisualTheme& StatusVisualTheme::lightFallback()
{
    static const StatusVisualTheme theme = fromArgb({
        0xFF047857, 0xFF065F46, 0x1A10B981, 0x4D10B981, 0xFF2563EB, 0xFF1E3A8A,
        0x1A3B82F6, 0x4D3B82F6, 0xFFF59E0B, 0xFF78350F, 0x14F59E0B, 0x29F59E0B,
        0x4DF59E0B, 0xFFDC2626, 0xFF991B1B, 0x1AEF4444, 0x4DEF4444, 0xFF64748B,
        0x1A64748B,
    });
    return theme;
}

}  // namespace tolvane
