#pragma once

#include <QList>
#include <QRgb>

namespace tolvane {

// The full palette of the colour dialog, in display order.
const QList<QRgb>& fullColorPalette();
// The eight quick colours of the watermark, border and background rows.
const QList<QRgb>& presetSwatchColors();

}  // namespace tolvane
