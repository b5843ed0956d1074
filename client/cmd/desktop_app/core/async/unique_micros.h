#pragma once

// Microseconds since the Unix epoch for request ids that must never repeat within the process:
// the clock's microsecond time, moved one past the last value handed out when the clock has not
// advanced (two requests within one tick, a clock with only milliseconds, a clock set back).
//
//   request.set_request_id("gpu-revoke-" + std::to_string(uniqueEpochMicros()) + "-" + id);

#include <QtGlobal>

namespace tolvane {

qint64 uniqueEpochMicros();

}  // namespace tolvane
