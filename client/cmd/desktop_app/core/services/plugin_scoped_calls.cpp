#include "core/services/plugin_scoped_calls.h"

#include <algorithm>

namespace tolvane {

CallOptions PluginScopedCalls::callOptions(CallOptions perCall) const
{
    // A caller that read the scope at the start of its call names it itself; its header then
    // replaces the one of the scope this client was built under.
    const bool namesScope = std::any_of(perCall.metadata.begin(), perCall.metadata.end(),
        [](const auto& header) { return header.first == kRoutingScopeHeader; });
    CallOptions options = localPluginCallOptions(workerType_, namesScope ? std::nullopt : check_.scope());
    options.timeout = perCall.timeout;
    options.metadata.insert(options.metadata.end(), perCall.metadata.begin(), perCall.metadata.end());
    options.interceptors = appGrpcClientInterceptors();
    options.interceptors.insert(options.interceptors.end(), perCall.interceptors.begin(),
        perCall.interceptors.end());
    return options;
}

} // namespace tolvane
