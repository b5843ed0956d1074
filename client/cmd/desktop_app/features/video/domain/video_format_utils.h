#pragma once

// The size, time and bit-rate texts of every video page:
//
//   formatFileSize(1073741824);                        // "1.00 GB"
//   formatDuration(std::chrono::hours(100));           // "100:00:00"
//   formatDurationCompact(std::chrono::seconds(9));    // "0m 9s"
//   formatBitrate(1000000);                            // "1.0 Mbps"

#include <QString>

#include <chrono>

namespace tolvane::video_tools {

using Micros = std::chrono::microseconds;

// Units of 1024: "512 B", "1.5 KB", "1024.0 KB", "1.0 MB", "1.25 GB".
QString formatFileSize(qint64 bytes);
// "01:05" below one hour, "01:02:05" and "100:00:00" from one hour on; fractions dropped.
QString formatDuration(Micros span);
// "1m 5s" below one hour, "1h 2m 5s" from one hour on; zero parts are written.
QString formatDurationCompact(Micros span);
// "999 bps", "1 kbps", "1000 kbps", "1.0 Mbps".
QString formatBitrate(qint64 bitsPerSecond);

// The whole seconds of a span, the fraction dropped.
qint64 wholeSeconds(Micros span);
// Seconds as a real number the way the pages read a span: whole milliseconds / 1000.
double spanSeconds(Micros span);
// Seconds to a span, rounded to the nearest millisecond.
Micros secondsToSpan(double seconds);

}  // namespace tolvane::video_tools
