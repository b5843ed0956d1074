/*
 * Opens the start-up operation and returns a callback that records its outcome. The callback is
 * empty when start() yields no operation, so callers must test it before calling.
 */
#include "core/telemetry/startup_telemetry.h"

#include "core/async/guarded_launch.h"
#include "core/telemetry/telemetry_reporter.h"

namespace tolvane {

QCoro::Task<std::function<void(bool succeeded)>> startStartupTelemetry(TelemetryReporter& reporter)
{
    const std::optional<TelemetryOperation> operation = co_await reporter.start();
    if (!operation) {
        co_return std::function<void(bool)>();
    }
    co_return std::function<void(bool)>([&reporter, operation](bool succeeded) {
        launchGuarded(succeeded ? reporter.complete(operation) : reporter.fail(operation));
    });
}

}  // namespace tolvane
