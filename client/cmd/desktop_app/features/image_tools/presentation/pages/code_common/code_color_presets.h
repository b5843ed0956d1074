#pragma once

// The colour presets of every code page's colour tiles: all opaque, so a code drawn with them
// keeps the contrast a scanner needs.

#include <QList>
#include <QRgb>

namespace tolvane {

inline const QList<QRgb>& codeForegroundPresets()
{
    static const QList<QRgb> presets = {0xFF000000, 0xFFFFFFFF, 0xFFF44336, 0xFFFF9800,
                                        0xFFFFEB3B, 0xFF4CAF50, 0xFF2196F3, 0xFF9C27B0};
    return presets;
}

inline const QList<QRgb>& codeBackgroundPresets()
{
    static const QList<QRgb> presets = {0xFFFFFFFF, 0xFFF5F5F5, 0xFFFFF9C4, 0xFFE1F5FE, 0xFFE8F5E9, 0xFFFCE4EC};
    return presets;
}

}  // namespace tolvane
