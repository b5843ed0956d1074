#include "features/lan_share/state/lan_share_providers.h"

#include "features/lan_share/state/network_settings_providers.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

const Provider<const LanNodesGrpcService*> lanNodesServiceProvider{
    "lanNodesServiceProvider", [](Ref&) -> const LanNodesGrpcService* { return &LanNodesGrpcService::instance(); }};

const Provider<const NetworkStatusGrpcService*> networkStatusServiceProvider{"networkStatusServiceProvider",
    [](Ref&) -> const NetworkStatusGrpcService* { return &NetworkStatusGrpcService::instance(); }};

const Provider<const LanRemoteBrowserGrpcService*> lanRemoteBrowserServiceProvider{"lanRemoteBrowserServiceProvider",
    [](Ref&) -> const LanRemoteBrowserGrpcService* { return &LanRemoteBrowserGrpcService::instance(); }};

const Provider<const LanTransferGrpcService*> lanTransferServiceProvider{"lanTransferServiceProvider",
    [](Ref&) -> const LanTransferGrpcService* { return &LanTransferGrpcService::instance(); }};

const Provider<const LanComputeGrpcService*> lanComputeServiceProvider{"lanComputeServiceProvider",
    [](Ref&) -> const LanComputeGrpcService* { return &LanComputeGrpcService::instance(); }};

const NotifierProvider<LanPeersNotifier> lanPeersProvider{"lanPeersProvider",
    [](Ref& ref) {
        const LanNodesGrpcService* service = ref.read(lanNodesServiceProvider);
        LanPeersSource source;
        source.watch = [service](LanStreamHandlers<LanPeerEvent> handlers) {
            return service->watchPeers(std::move(handlers));
        };
        source.listPeers = [service] { return service->listPeers(); };
        auto notifier = std::make_unique<LanPeersNotifier>(std::move(source));
        notifier->start();
        return notifier;
    },
    {&lanNodesServiceProvider}};

const NotifierProvider<PeerSearchNotifier> peerSearchProvider{"peerSearchProvider",
    [](Ref& ref) {
        const LanNodesGrpcService* service = ref.read(lanNodesServiceProvider);
        return std::make_unique<PeerSearchNotifier>([service](PeerSearchMode mode, QString nodeId, QString address) {
            return service->searchPeers(mode, std::move(nodeId), std::move(address));
        });
    },
    {&lanNodesServiceProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<LanPeerQueryResult>, LanPeerQuery> lanPeerQueryProvider{
    "lanPeerQueryProvider",
    [](Ref& ref, const LanPeerQuery& key) {
        const LanNodesGrpcService* service = ref.read(lanNodesServiceProvider);
        return std::make_unique<ReloadableValueNotifier<LanPeerQueryResult>>(
            [service, key] { return service->queryPeers(key.pageToken, key.query, key.spaceId, key.view); });
    },
    {&lanNodesServiceProvider}};

const NotifierProvider<ReloadableValueNotifier<NetworkStatusInfo>> lanNetworkStatusProvider{"lanNetworkStatusProvider",
    [](Ref& ref) {
        const NetworkStatusGrpcService* service = ref.read(networkStatusServiceProvider);
        return std::make_unique<ReloadableValueNotifier<NetworkStatusInfo>>([service] { return service->getStatus(); });
    },
    {&networkStatusServiceProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<RemoteDirectoryResult>, BrowseParams> remoteBrowseProvider{
    "remoteBrowseProvider",
    [](Ref& ref, const BrowseParams& key) {
        const LanRemoteBrowserGrpcService* service = ref.read(lanRemoteBrowserServiceProvider);
        return std::make_unique<ReloadableValueNotifier<RemoteDirectoryResult>>(
            [service, key] { return service->listDirectory(key.peerId, key.displayName, key.path, key.shareId); });
    },
    {&lanRemoteBrowserServiceProvider}};

const Provider<LanDownloadActions> lanDownloadActionsProvider{"lanDownloadActionsProvider",
    [](Ref& ref) { return LanDownloadActions(ref.read(lanTransferServiceProvider)); }, {&lanTransferServiceProvider}};

const Provider<LanStreamOpener<ComputeStatusEvent>> computeStatusStreamProvider{"computeStatusStreamProvider",
    [](Ref&) -> LanStreamOpener<ComputeStatusEvent> {
        return [](LanStreamHandlers<ComputeStatusEvent> handlers) {
            return LanComputeGrpcService::instance().watchComputeStatus(std::move(handlers));
        };
    }};

const NotifierProvider<ComputeStatusNotifier> computeStatusProvider{"computeStatusProvider",
    [](Ref& ref) {
        // A new scope builds a new holder; the old one's stream and timer go with it.
        auto notifier = std::make_unique<ComputeStatusNotifier>(ref.watch(capabilityRoutingScopeProvider),
            ref.read(computeStatusStreamProvider));
        notifier->start();
        return notifier;
    },
    {&capabilityRoutingScopeProvider, &computeStatusStreamProvider}};

const Provider<LanComputeReceiptPageLoader> lanComputeReceiptPageLoaderProvider{"lanComputeReceiptPageLoaderProvider",
    [](Ref& ref) -> LanComputeReceiptPageLoader {
        const LanComputeGrpcService* service = ref.read(lanComputeServiceProvider);
        return [service](LanComputeReceiptPageRequest request) {
            return service->listLanComputeReceipts(request.beforeCompletedAtUnixMs, request.beforeExecutionId,
                request.pageSize, request.spaceId);
        };
    },
    {&lanComputeServiceProvider}};

const NotifierProvider<LanComputeAuditNotifier> lanComputeAuditProvider{"lanComputeAuditProvider",
    [](Ref& ref) { return std::make_unique<LanComputeAuditNotifier>(ref.read(lanComputeReceiptPageLoaderProvider)); },
    {&lanComputeReceiptPageLoaderProvider}};

const Provider<LanStreamOpener<P2PStatus>> p2pStatusStreamProvider{"p2pStatusStreamProvider",
    [](Ref&) -> LanStreamOpener<P2PStatus> {
        return [](LanStreamHandlers<P2PStatus> handlers) {
            return P2PMonitorGrpcService::instance().watchP2PStatus(std::move(handlers));
        };
    }};

const NotifierProvider<P2PStatusNotifier> p2pStatusProvider{"p2pStatusProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<P2PStatusNotifier>(ref.watch(capabilityRoutingScopeProvider),
            ref.read(p2pStatusStreamProvider));
        notifier->start();
        return notifier;
    },
    {&capabilityRoutingScopeProvider, &p2pStatusStreamProvider}};

const NotifierProvider<LocalSharePathsNotifier> localSharePathsProvider{"localSharePathsProvider",
    [](Ref& ref) { return std::make_unique<LocalSharePathsNotifier>(ref.read(lanSharePathServiceProvider)); },
    {&lanSharePathServiceProvider}};

} // namespace tolvane
