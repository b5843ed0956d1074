#pragma once

// The colour at an alpha of 0..255, the way the search views name their tints.
//
//   const QColor chip = alpha255(statusVisualOf(theme).success, 22);

#include "core/theme/color_lerp.h"

#include <QColor>

namespace tolvane {

inline QColor alpha255(QColor color, int alpha)
{
    return withAlpha(color, alpha / 255.0);
}

} // namespace tolvane
