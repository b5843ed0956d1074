/*
 * Runs a component's executable with its version argument and parses the standard output. Both
 * public readers hand over to one coroutine, which picks the argument and the parser by the kind
 * of component. A failed start and a timeout become an empty result, while other exceptions reach
 * the awaiting caller.
 */
#include "core/update/runtime/component_version_probe.h"

#include "core/async/timeout_error.h"
#include "core/process/bounded_process.h"
#include "core/process/process_errors.h"
#include "core/update/component_versions.h"

#include <chrono>

namespace tolvane {

namespace {

constexpr std::chrono::seconds kVersionProbeTimeout{10};

enum class Component { NodeAgent, Updater };

// The path is taken by value so that the coroutine frame owns it across the suspension; a
// reference could dangle by then.
QCoro::Task<std::optional<QString>> probeVersion(QString executable, Component component)
{
    const QStringList arguments{component == Component::NodeAgent ? QStringLiteral("-version")
                                                                  : QStringLiteral("version")};
    BoundedProcessOptions options;
    options.timeout = kVersionProbeTimeout;
    std::optional<QString> version;
    try {
        const ProcessResult result = co_await runBoundedProcess(executable, arguments, options);
        // Output of a failed run is not parsed, even if it holds a version.
        if (result.exitCode == 0) {
            version = component == Component::NodeAgent ? nodeAgentVersionFromOutput(result.standardOutput)
                                                        : updaterVersionFromOutput(result.standardOutput);
        }
    } catch (const ProcessStartError&) {
        version.reset();
    } catch (const BoundedProcessTimeout&) {
        version.reset();
    } catch (const TimeoutError&) {
        version.reset();
    }
    co_return version;
}

}  // namespace

QCoro::Task<std::optional<QString>> readNodeAgentVersion(QString executable)
{
    return probeVersion(std::move(executable), Component::NodeAgent);
}

QCoro::Task<std::optional<QString>> readUpdaterVersion(QString executable)
{
    return probeVersion(std::move(executable), Component::Updater);
}

}  // namespace tolvane
