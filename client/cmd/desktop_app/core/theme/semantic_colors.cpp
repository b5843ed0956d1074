/*
 * Supplies the dark and light semantic colours, each built once on first use from a table read in
 * the order of the field list.
 */
#include "core/theme/semantic_colors.h"

namespace tolvane {

// Interpolation and equality walk this list as well, so a member missing here would take no part
// in either.
const std::array<QColor SemanticColors::*, 7>& SemanticColors::fields()
{
    using S = SemanticColors;
    static const std::array<QColor S::*, 7> list = {
        &S::textPrimary,
        &S::textSecondary,
        &S::textTertiary,
        &S::surfaceMuted,
        &S::surfaceSubtle,
        &S::border,
        &S::divider,
    };
    return list;
}

const SemanticColors& SemanticColors::darkFallback()
{
    // The last two values, border and divider, are equal here and in the light table.
    static const SemanticColors theme = fromArgb({
        0xFFF1F5F9, 0xFF94A3B8, 0xFF64748B, 0xFF1E293B, 0xFF0F172A, 0xFF334155,
        0xFF334155,
    });
    return theme;
}

const SemanticColors& SemanticColors::lightFallback()
{
    static const SemanticColors theme = fromArgb({
        0xFF0F172A, 0xFF475569, 0xFF94A3B8, 0xFFF1F5F9, 0xFFF8FAFC, 0xFFE2E8F0,
        0xFFE2E8F0,
    });
    return theme;
}

}  // namespace tolvane
