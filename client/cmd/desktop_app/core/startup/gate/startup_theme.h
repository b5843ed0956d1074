#pragma once

// The look of the start-up pages, which show before the app's themes and translations exist:
// light or dark by the system's mode, from the seed colour #5B5BD6.

#include "core/startup/gate/startup_backdrop.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace tolvane {

inline const QColor kStartupSeedColor(0x5B, 0x5B, 0xD6);

// Gives a page the design system's look in the start-up theme (palette, style sheet, font).
void applyStartupTheme(QWidget* page);

}  // namespace tolvane
