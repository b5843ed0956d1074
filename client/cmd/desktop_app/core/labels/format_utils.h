#pragma once

// The one place where numbers become text for people:
//
//   formatBytes(1280);            // "1.3 KB"  (fixed decimals round half away from zero)
//   formatBytes(1073741824);      // "1.00 GB"
//   formatSpeed(512);             // "512 B/s"; below 1 byte per second: ""
//   formatFixed(2.345, 2);        // "2.35"    (printf would say "2.34" or "2.35" by chance)

#include <QString>

namespace tolvane {

// `value` with exactly `decimals` digits after the point, rounded half away from zero on the
// value's shortest decimal text (so 0.125 is treated as 0.125, not its binary neighbour).
QString formatFixed(double value, int decimals);

// numerator / denominator (denominator > 0) with `decimals` digits, rounded half away from zero,
// computed exactly in integers.
QString formatRatio(qint64 numerator, qint64 denominator, int decimals);

// n below 1024: "n B"; below 1048576: KB with one decimal; from 1073741824: GB with two
// decimals; otherwise MB with one decimal (units of 1024).
QString formatBytes(qint64 bytes);

// As formatBytes with "/s" units; below 1 gives the empty text.
QString formatSpeed(qint64 bytesPerSecond);

}  // namespace tolvane
