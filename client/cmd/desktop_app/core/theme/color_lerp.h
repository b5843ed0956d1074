#pragma once

#include <QColor>

namespace tolvane {

// Linear interpolation of each ARGB channel, rounded to the nearest value, t not clamped beyond
// the channel range.
QColor lerpColor(const QColor& a, const QColor& b, double t);
double lerpDouble(double a, double b, double t);

// The colour with its alpha channel set to a fraction (0…1) — "colour at alpha f".
QColor withAlpha(QColor color, double alpha);
// The colour with its own opacity multiplied by `factor` (0..1).
QColor scaledAlpha(QColor color, double factor);

}  // namespace tolvane
