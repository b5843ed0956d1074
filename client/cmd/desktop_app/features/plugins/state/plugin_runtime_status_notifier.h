#pragma once

// The runtime status of one installed plug-in (by its id, through the installed list's worker-type
// cache) or of one worker type, fetched when first read and again on reload(). Every failure,
// including an id the list has not reported yet, not being connected or nobody signed in, yields
// none: the card then shows no runtime box.
//
//   auto& status = ref.read(pluginRuntimeStatusProvider(pluginId));
//   if (const auto* value = status.state().valueOrNull(); value && *value) show(**value);

#include "features/plugins/domain/plugin_runtime_status.h"
#include "features/plugins/state/plugin_session.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

class PluginRuntimeStatusNotifier : public AsyncValueNotifier<std::optional<PluginRuntimeStatus>> {
public:
    // `workerType` answers the worker type to ask for at the moment of the load, none to skip the call.
    PluginRuntimeStatusNotifier(const PluginGrpcService& service, PluginSession session,
        std::function<std::optional<WorkerType>()> workerType);

    void reload();

private:
    QCoro::Task<std::optional<PluginRuntimeStatus>> fetch();

    const PluginGrpcService& service_;
    PluginSession session_;
    std::function<std::optional<WorkerType>()> workerType_;
};

} // namespace tolvane
