#pragma once

// The one place where numbers become text for people:
//
//   formatBytes(1280);            // "1.3 KB"  (fixed decimals round half away from zero)
//   formatBytes(1073741824);      // "1.00 GB"
//   formatFileSize(3221225472);   // "3.0 GB"  (one decimal; 1073741823 is "1024.0 MB")
//   formatFileSize(3221225472, FileSizeTopUnit::megabyte);   // "3072.0 MB"
//   formatSpeed(512);             // "512 B/s"; below 1 byte per second: ""
//   formatFixed(2.345, 2);        // "2.35"    (printf would say "2.34" or "2.35" by chance)
//   formatPercent(0.285);         // "29%"     (0.285 * 100 is 28.499999999999996 in binary)
//   formatShortest(2.0);          // "2.0"; 1e21 as "1e+21", 1e-7 as "1e-7"
//   formatDurationMs(1125);       // "1.13 s"; 999 as "999 ms"
//   formatLocalDateTime(time);    // "2026-12-29 15:17:44" in the local zone

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tolvane {

// `value` with exactly `decimals` digits after the point, rounded half away from zero on the
// value's shortest decimal text (so 0.125 is treated as 0.125, not its binary neighbour).
QString formatFixed(double value, int decimals);

// A fraction as a percentage with `decimals` digits and "%", rounded half away from zero on the
// fraction's shortest decimal text: 0.6 "60%", 0.999 "100%", 0.004 "0%". Not finite: "".
QString formatPercent(double fraction, int decimals = 0);

// `value` with exactly `decimals` digits, rounding the double's exact binary value (an exact tie
// away from zero): 9.995, stored just below, gives "9.99" with two decimals.
QString formatFixedBinary(double value, int decimals);

// The shortest text that reads back as the same double, with ".0" on a whole number; exponent
// form from 1e21 and, apart from 0, below 1e-6 in magnitude ("1e+21", "1.5e-7"); NaN and the
// infinities as "NaN", "Infinity", "-Infinity".
QString formatShortest(double value);

// Below 1000: "<n> ms"; otherwise seconds, with one decimal from 10 s and two below
// (formatFixedBinary), and " s".
QString formatDurationMs(qint64 milliseconds);

// numerator / denominator (denominator > 0) with `decimals` digits, rounded half away from zero,
// computed exactly in integers.
QString formatRatio(qint64 numerator, qint64 denominator, int decimals);

// n below 1024: "n B"; below 1048576: KB with one decimal; from 1073741824: GB with two
// decimals; otherwise MB with one decimal (units of 1024).
QString formatBytes(qint64 bytes);

// The largest unit a file size steps up to. The file change views keep megabytes above a
// gigabyte ("3072.0 MB"), so a binary file's old and new sizes stay comparable at a glance.
enum class FileSizeTopUnit { gigabyte, megabyte };

// A file's or a collection's size wherever one is shown: "512 B", "1.5 KB", "1024.0 MB",
// "1.0 GB" (units of 1024, one decimal from KB up; just below a unit stays in the smaller one).
QString formatFileSize(qint64 bytes, FileSizeTopUnit topUnit = FileSizeTopUnit::gigabyte);

// As formatBytes with "/s" units; below 1 gives the empty text.
QString formatSpeed(qint64 bytesPerSecond);

// In binary units with one decimal from KiB up: "1023 B", "1.0 KiB", "1024.0 KiB", "1.0 MiB",
// "1.0 GiB"; a negative size reads in bytes.
QString formatIecBytes(qint64 bytes);

// A moment as a person reads it: date and time to the second in `zone`, no milliseconds and no
// "T"; an invalid time gives the empty text.
QString formatLocalDateTime(const QDateTime& time, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace tolvane
