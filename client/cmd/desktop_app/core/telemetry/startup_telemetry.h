#pragma once

// The start-up loader's telemetry step: opens the start-up operation and hands back the function
// that closes it (completed or failed, recorded without waiting). Empty when telemetry is off.
//
//   steps.startTelemetry = [] { return startStartupTelemetry(TelemetryReporter::instance()); };

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class TelemetryReporter;

// `reporter` must outlive the returned function (the process-wide reporter does).
QCoro::Task<std::function<void(bool succeeded)>> startStartupTelemetry(TelemetryReporter& reporter);

}  // namespace tolvane
