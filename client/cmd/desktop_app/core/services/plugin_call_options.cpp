/*
 * Builds the metadata that PluginScopedCalls extends for each call.
 */
#include "core/services/plugin_call_options.h"

#include <string>

namespace tolvane {

CallOptions localPluginCallOptions(brivanta::client::common::WorkerType workerType,
    const std::optional<CapabilityRoutingScope>& scope)
{
    CallOptions options;
    options.metadata.emplace_back(kWorkerTypeHeader, std::to_string(static_cast<int>(workerType)));
    // Without a scope the header is omitted, not sent empty, which leaves room for one the caller
    // supplies.
    if (scope)
        options.metadata.emplace_back(kRoutingScopeHeader, routingScopeHeaderBytes(*scope));
    return options;
}

} // namespace tolvane
