#pragma once

// The figures of the OCR status cards as text, and the colour bands they pick.
//
//   compactNumber(2500000);          // "2.5M"
//   uptimeText(90000);               // "1d 1h"
//   successRateText(3, 1);           // "75.0%"

#include <QString>

#include <cstdint>

namespace tolvane {

enum class StatusBand { success, warning, neutral, error, info };

// Below 1000 the integer, then "1.5K", from a million "2.5M".
QString compactNumber(std::int64_t value);
// From whole seconds: "59s", "1m", "1h 1m", "1d 1h".
QString uptimeText(std::int64_t seconds);
// "0%" when there is nothing to count, else one decimal.
QString successRateText(std::int64_t successes, std::int64_t failures);
// 8 and more success, 5 to 7 warning, below neutral.
StatusBand ratingBand(int rating);
// Above 0.8 is error, else success.
StatusBand memoryBand(double utilisation);
// current / maximum as a fill from 0 to 1; 0 without a maximum.
double barFill(double current, double maximum);

} // namespace tolvane
