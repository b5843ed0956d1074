#pragma once

#include <QColor>

namespace tolvane {

// The colour converted to hue, saturation and lightness, given a new lightness (0…1) and
// converted back with each channel rounded; alpha is kept.
QColor hslWithLightness(const QColor& color, double lightness);

}  // namespace tolvane
