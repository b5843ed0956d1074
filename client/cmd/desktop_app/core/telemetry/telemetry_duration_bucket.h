#pragma once

#include "brivanta/common/telemetry.pb.h"

#include <QtGlobal>

namespace tolvane {

// The coarse bucket of a duration in whole milliseconds (negative counts as under 100 ms).
brivanta::common::TelemetryDurationBucket durationBucket(qint64 milliseconds);

}  // namespace tolvane
