#pragma once

// The plug-in manager's holders, each living as long as the app once first read. Tests override
// `managerGrpcServiceProvider` and `pluginSessionProvider`.
//
//   InstalledPluginsNotifier& installed = ref.read(installedPluginsProvider);   // loads; starts the watcher
//   PluginOperationNotifier& operations = ref.read(pluginOperationProvider);
//   PluginStatusWatcher& live = ref.read(pluginStatusWatcherProvider);
//   PluginRuntimeStatusNotifier& runtime = ref.read(pluginRuntimeStatusProvider(pluginId));
//   ref.read(pluginRuntimeStatusRefreshProvider).refreshAll();                  // fetch them again

#include "features/plugins/state/installed_plugins_notifier.h"
#include "features/plugins/state/market_catalog_notifier.h"
#include "features/plugins/state/plugin_operation_notifier.h"
#include "features/plugins/state/plugin_runtime_status_notifier.h"
#include "features/plugins/state/plugin_runtime_status_refresh.h"
#include "features/plugins/state/plugin_session.h"
#include "features/plugins/state/plugin_status_watcher.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const PluginGrpcService*> managerGrpcServiceProvider;
extern const Provider<PluginSession> pluginSessionProvider;
extern const NotifierProvider<PluginStatusWatcher> pluginStatusWatcherProvider;
extern const NotifierProvider<InstalledPluginsNotifier> installedPluginsProvider;
extern const NotifierProvider<PluginRuntimeStatusRefresh> pluginRuntimeStatusRefreshProvider;
// None until the installed list has reported the id's worker type.
extern const NotifierProviderFamily<PluginRuntimeStatusNotifier, QString> pluginRuntimeStatusProvider;
extern const NotifierProviderFamily<PluginRuntimeStatusNotifier, WorkerType> pluginRuntimeStatusByWorkerTypeProvider;
extern const NotifierProvider<PluginOperationNotifier> pluginOperationProvider;
// Loads on first read; operations that change the market have it loaded again.
extern const NotifierProvider<MarketCatalogNotifier> marketPluginCatalogProvider;
// The selected tab of the manager page: 0 installed, 1 available.
extern const NotifierProvider<StateHolder<int>> pluginTabIndexProvider;

} // namespace tolvane
