#pragma once

#include "brivanta/common/telemetry.pb.h"

#include <QCoro/QCoroTask>

namespace tolvane {

// Delivers one batch and returns the receiver's verdict. Failures are thrown:
// TelemetryTransportException for the classified ones, anything else as it came.
class TelemetryTransport {
public:
    virtual ~TelemetryTransport() = default;
    virtual QCoro::Task<brivanta::common::SubmitTelemetryBatchResponse> submit(
        brivanta::common::SubmitTelemetryBatchRequest request) = 0;
};

}  // namespace tolvane
