#include "core/services/plugin_scoped_calls.h"

namespace tolvane {

CallOptions PluginScopedCalls::callOptions(CallOptions perCall) const
{
    CallOptions options = localPluginCallOptions(workerType_, check_.scope());
    options.timeout = perCall.timeout;
    options.metadata.insert(options.metadata.end(), perCall.metadata.begin(), perCall.metadata.end());
    options.interceptors = appGrpcClientInterceptors();
    options.interceptors.insert(options.interceptors.end(), perCall.interceptors.begin(),
        perCall.interceptors.end());
    return options;
}

} // namespace tolvane
