#pragma once

#include "brivanta/common/telemetry.pb.h"

#include <QByteArray>
#include <QDateTime>

namespace tolvane {

// One running operation of the reporter: opened by start(), closed by complete() or fail().
struct TelemetryOperation {
    QByteArray operationId;  // 16 raw bytes of a random UUID
    brivanta::common::TelemetryCapabilityId capabilityId =
        brivanta::common::TELEMETRY_CAPABILITY_ID_UNSPECIFIED;
    QDateTime startTime;     // UTC
};

}  // namespace tolvane
