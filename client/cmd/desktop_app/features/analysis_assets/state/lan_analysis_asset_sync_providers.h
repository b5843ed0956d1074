#pragma once

// The providers of the asset-sync tab: the peers that can sync assets now (online, with the
// asset-sync service available; empty while the peer list loads or failed), the search over them,
// the selected peer and scope, the cached comparison per query and the sync operation.
//
//   const QList<LanPeerInfo>& peers = ref.watch(filteredAnalysisAssetSyncPeersProvider);
//   auto& diff = ref.read(lanAnalysisAssetSyncDiffProvider(query));

#include "features/analysis_assets/data/lan_analysis_asset_sync_service.h"
#include "features/analysis_assets/state/lan_analysis_asset_sync_operation_notifier.h"

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

// The eligible peers of a peer list, in order.
QList<LanPeerInfo> analysisAssetSyncPeersOf(const AsyncValue<QList<LanPeerInfo>>& peers);

extern const Provider<QList<LanPeerInfo>> analysisAssetSyncPeersProvider;
extern const NotifierProvider<StateHolder<QString>> analysisAssetSyncPeerSearchProvider;
extern const Provider<QList<LanPeerInfo>> filteredAnalysisAssetSyncPeersProvider;
extern const NotifierProvider<StateHolder<QString>> selectedAnalysisAssetSyncPeerProvider;
extern const NotifierProvider<StateHolder<AnalysisAssetSyncScope>> selectedAnalysisAssetSyncScopeProvider;
extern const Provider<const LanAnalysisAssetSyncService*> lanAnalysisAssetSyncServiceProvider;
extern const NotifierProviderFamily<ReloadableValueNotifier<AnalysisAssetDiffView>, LanAnalysisAssetSyncDiffQuery>
    lanAnalysisAssetSyncDiffProvider;
extern const NotifierProvider<LanAnalysisAssetSyncOperationNotifier> lanAnalysisAssetSyncOperationProvider;

} // namespace tolvane
