#pragma once

// How the hardware monitor card writes its figures and picks the colour of a usage bar.

#include <QString>

#include <cstdint>

namespace tolvane {

enum class UsageLevel { success, warning, danger };

// B, KB, MB or GB with one decimal (bytes without).
QString formatMetricBytes(std::int64_t bytes);
// "59s", "1m 0s", "1h 0m".
QString formatUptime(std::int64_t seconds);
// One decimal and "%".
QString formatMetricPercent(double percent);
// Danger above 0.8, warning above 0.6.
UsageLevel barLevel(double fraction);
// The header's mini figures: danger only above 80 %.
UsageLevel headerLevel(double percent);
// Drawn between empty and full.
double clampedFraction(double fraction);

} // namespace tolvane
