#pragma once

// The pure rules of the diagnostics page and the bundle card: durations, the guidance text of an
// error code and the suggested bundle file name.

#include "brivanta/client/common/common.pb.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace tolvane {

// "HH:MM:SS" with at least two digits of hours: 100 h 2 min 3 s is "100:02:03".
QString formatDiagnosticDuration(std::chrono::microseconds uptime);

// The text key of the first guidance block of an unhealthy result.
QString diagnosticFailureMessageKey(brivanta::client::common::ErrorCode code);

// "brivanta-diagnostic-20250304T050607000Z.zip": the UTC time in basic ISO form with milliseconds
// (and the three microsecond digits beyond them only when those are not zero, 0 to 999).
QString diagnosticBundleFileName(const QDateTime& createdAt, int microseconds = 0);

} // namespace tolvane
