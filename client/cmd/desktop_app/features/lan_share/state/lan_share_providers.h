#pragma once

// The LAN console's providers. The service providers hand out the process-wide instances, so a
// test can put services on its own channel in their place.
//
//   LanPeersNotifier& peers = ref.read(lanPeersProvider);
//   auto& page = ref.read(lanPeerQueryProvider(LanPeerQuery{spaceId, LanPeerView::all}));
//   auto& listing = ref.read(remoteBrowseProvider(BrowseParams{peerId, name, shareId, path}));
//   const auto& compute = ref.watch(computeStatusProvider);   // rebuilt with the routing scope

#include "features/lan_share/data/lan_compute_grpc_service.h"
#include "features/lan_share/data/lan_nodes_grpc_service.h"
#include "features/lan_share/data/lan_remote_browser_grpc_service.h"
#include "features/lan_share/data/lan_transfer_grpc_service.h"
#include "features/lan_share/data/network_status_grpc_service.h"
#include "features/lan_share/data/p2p_monitor_grpc_service.h"
#include "features/lan_share/state/compute_status_notifier.h"
#include "features/lan_share/state/lan_compute_audit_notifier.h"
#include "features/lan_share/state/lan_download_actions.h"
#include "features/lan_share/state/local_share_paths_notifier.h"
#include "features/lan_share/state/lan_peer_query.h"
#include "features/lan_share/state/lan_peers_notifier.h"
#include "features/lan_share/state/p2p_status_notifier.h"
#include "features/lan_share/state/peer_search_notifier.h"
#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const LanNodesGrpcService*> lanNodesServiceProvider;
extern const Provider<const NetworkStatusGrpcService*> networkStatusServiceProvider;
extern const Provider<const LanRemoteBrowserGrpcService*> lanRemoteBrowserServiceProvider;
extern const Provider<const LanTransferGrpcService*> lanTransferServiceProvider;
extern const Provider<const LanComputeGrpcService*> lanComputeServiceProvider;

// The live peer list; the stream opens at the first read and stays open.
extern const NotifierProvider<LanPeersNotifier> lanPeersProvider;
extern const NotifierProvider<PeerSearchNotifier> peerSearchProvider;
// One page per key; invalidating a member reloads it with its earlier data kept.
extern const NotifierProviderFamily<ReloadableValueNotifier<LanPeerQueryResult>, LanPeerQuery> lanPeerQueryProvider;
extern const NotifierProvider<ReloadableValueNotifier<NetworkStatusInfo>> lanNetworkStatusProvider;

// One cached listing per peer, share and path (the display name takes no part).
extern const NotifierProviderFamily<ReloadableValueNotifier<RemoteDirectoryResult>, BrowseParams> remoteBrowseProvider;
extern const Provider<LanDownloadActions> lanDownloadActionsProvider;
// The local shares, through the network settings' share-path service.
extern const NotifierProvider<LocalSharePathsNotifier> localSharePathsProvider;

extern const Provider<LanStreamOpener<ComputeStatusEvent>> computeStatusStreamProvider;
extern const NotifierProvider<ComputeStatusNotifier> computeStatusProvider;
// The receipt pages, through lanComputeServiceProvider; the audit stays loaded after its page closes.
extern const Provider<LanComputeReceiptPageLoader> lanComputeReceiptPageLoaderProvider;
extern const NotifierProvider<LanComputeAuditNotifier> lanComputeAuditProvider;
extern const Provider<LanStreamOpener<P2PStatus>> p2pStatusStreamProvider;
extern const NotifierProvider<P2PStatusNotifier> p2pStatusProvider;

} // namespace tolvane
