#pragma once

#include <Qt>

class QWidget;

namespace tolvane {

// A one-pixel line in the theme's divider colour, across (Horizontal) or down (Vertical).
QWidget* fileChangesDivider(Qt::Orientation orientation);

} // namespace tolvane
