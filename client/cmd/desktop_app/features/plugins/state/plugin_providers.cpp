#include "features/plugins/state/plugin_providers.h"

#include "core/async/unique_micros.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/router/auth_status.h"
#include "core/router/route_sources.h"

namespace tolvane {

const Provider<const PluginGrpcService*> managerGrpcServiceProvider{
    "managerGrpcServiceProvider", [](Ref&) -> const PluginGrpcService* { return &PluginGrpcService::instance(); }};

const Provider<PluginSession> pluginSessionProvider{"pluginSessionProvider",
    [](Ref& ref) {
        NodeAgentConnector* connector = ref.read(nodeAgentConnectorProvider);
        AuthStatusNotifier* auth = &ref.read(authStatusProvider);
        auto signedIn = [auth] { return auth->state().hasValue() && auth->state().value().isLoggedIn; };
        PluginSession session;
        session.isConnected = [connector] {
            return connector->state().status == NodeAgentConnectionStatus::connected;
        };
        session.isLoggedIn = signedIn;
        session.userId = [auth, signedIn] { return signedIn() ? auth->state().value().userId : QString(); };
        session.nowMicros = [] { return uniqueEpochMicros(); };
        return session;
    },
    {&nodeAgentConnectorProvider, &authStatusProvider}};

const NotifierProvider<PluginStatusWatcher> pluginStatusWatcherProvider{"pluginStatusWatcherProvider",
    [](Ref& ref) {
        auto watcher = std::make_unique<PluginStatusWatcher>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider));
        PluginStatusWatcher* raw = watcher.get();
        ref.onDispose([raw] { raw->cancel(); });
        raw->subscribe();
        return watcher;
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider}};

const NotifierProvider<InstalledPluginsNotifier> installedPluginsProvider{"installedPluginsProvider",
    [](Ref& ref) {
        PluginStatusWatcher& watcher = ref.read(pluginStatusWatcherProvider);
        auto installed = std::make_unique<InstalledPluginsNotifier>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider), watcher);
        InstalledPluginsNotifier* raw = installed.get();
        watcher.setListReload([raw] { raw->requestReload(); });
        ref.onDispose([&watcher] { watcher.setListReload({}); });
        raw->requestReload();
        return installed;
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider, &pluginStatusWatcherProvider}};

const NotifierProvider<PluginRuntimeStatusRefresh> pluginRuntimeStatusRefreshProvider{
    "pluginRuntimeStatusRefreshProvider", [](Ref&) { return std::make_unique<PluginRuntimeStatusRefresh>(); }};

const NotifierProviderFamily<PluginRuntimeStatusNotifier, QString> pluginRuntimeStatusProvider{"pluginRuntimeStatusProvider",
    [](Ref& ref, const QString& pluginId) {
        ref.watch(pluginRuntimeStatusRefreshProvider,
            [pluginId](const PluginRuntimeStatusEpochs& epochs) { return epochs.ofPlugin(pluginId); });
        const InstalledPluginsNotifier* installed = &ref.read(installedPluginsProvider);
        return std::make_unique<PluginRuntimeStatusNotifier>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider), [installed, pluginId] { return installed->workerTypeOf(pluginId); });
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider, &installedPluginsProvider, &pluginRuntimeStatusRefreshProvider}};

const NotifierProviderFamily<PluginRuntimeStatusNotifier, WorkerType> pluginRuntimeStatusByWorkerTypeProvider{
    "pluginRuntimeStatusByWorkerTypeProvider",
    [](Ref& ref, const WorkerType& type) {
        ref.watch(pluginRuntimeStatusRefreshProvider,
            [type](const PluginRuntimeStatusEpochs& epochs) { return epochs.ofWorkerType(type); });
        return std::make_unique<PluginRuntimeStatusNotifier>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider), [type] { return std::optional<WorkerType>(type); });
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider, &pluginRuntimeStatusRefreshProvider}};

const NotifierProvider<PluginOperationNotifier> pluginOperationProvider{"pluginOperationProvider",
    [](Ref& ref) {
        auto operations = std::make_unique<PluginOperationNotifier>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider), ref.read(installedPluginsProvider));
        PluginRuntimeStatusRefresh* refresh = &ref.read(pluginRuntimeStatusRefreshProvider);
        operations->setRuntimeStatusReload(
            [refresh](const QString& pluginId, WorkerType type) { refresh->refresh(pluginId, type); });
        return operations;
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider, &installedPluginsProvider, &pluginRuntimeStatusRefreshProvider}};

const NotifierProvider<MarketCatalogNotifier> marketPluginCatalogProvider{"marketPluginCatalogProvider",
    [](Ref& ref) {
        auto catalog = std::make_unique<MarketCatalogNotifier>(*ref.read(managerGrpcServiceProvider),
            ref.read(pluginSessionProvider));
        MarketCatalogNotifier* raw = catalog.get();
        PluginOperationNotifier& operations = ref.read(pluginOperationProvider);
        operations.setMarketReload([raw] { raw->requestReload(); });
        ref.onDispose([&operations] { operations.setMarketReload({}); });
        raw->requestReload();
        return catalog;
    },
    {&managerGrpcServiceProvider, &pluginSessionProvider, &pluginOperationProvider}};

const NotifierProvider<StateHolder<int>> pluginTabIndexProvider{
    "pluginTabIndexProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

} // namespace tolvane
