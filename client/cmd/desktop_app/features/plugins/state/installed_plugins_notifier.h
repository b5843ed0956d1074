#pragma once

// The plug-ins the node agent has installed, and the map from plug-in id to worker type that the
// operations need.
//
//   InstalledPluginsNotifier& installed = ref.read(installedPluginsProvider);   // first load runs
//   co_await installed.reload();
//   std::optional<WorkerType> type = installed.workerTypeOf(pluginId);
//
// Each entry shows the live run status of its worker type when the status watcher has one (read
// once per load). Of overlapping loads only the newest publishes.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/state/plugin_session.h"
#include "features/plugins/state/plugin_status_watcher.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tolvane {

using InstalledPluginList = std::vector<InstalledPlugin>;
using InstalledPluginsState = AsyncValue<InstalledPluginList>;

class InstalledPluginsNotifier : public Notifier<InstalledPluginsState> {
public:
    InstalledPluginsNotifier(const PluginGrpcService& service, PluginSession session, const PluginStatusWatcher& watcher);

    // Not connected or a failed reply puts the list in its error state.
    QCoro::Task<void> reload();
    // Starts a reload that nobody awaits.
    void requestReload();

    std::optional<WorkerType> workerTypeOf(const QString& pluginId) const;

private:
    QCoro::Task<InstalledPluginList> fetch();

    const PluginGrpcService& service_;
    PluginSession session_;
    const PluginStatusWatcher& watcher_;
    std::map<QString, WorkerType> workerTypes_;
    std::uint64_t generation_ = 0;
};

} // namespace tolvane
