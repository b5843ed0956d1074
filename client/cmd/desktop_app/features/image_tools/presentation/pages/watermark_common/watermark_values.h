#pragma once

// How the watermark pages turn panel values into service arguments and texts.

#include <QColor>
#include <QString>

namespace tolvane {

constexpr int kDefaultWatermarkMargin = 20;

// ARGB: alpha = opacity × 255 rounded half away from zero (not clamped), the colour's channels
// × 255 rounded and clamped; the colour's own alpha is ignored.
quint32 packWatermarkColor(QColor color, double opacity);
// The font size truncated toward zero.
int watermarkFontSize(double fontSize);
// A margin field's text as a number: 20 when empty or not a 64-bit integer.
int parseMarginText(const QString& text);
// value × 100 rounded half away from zero and "%" (0.7 → "70%").
QString percentText(double value);

}  // namespace tolvane
