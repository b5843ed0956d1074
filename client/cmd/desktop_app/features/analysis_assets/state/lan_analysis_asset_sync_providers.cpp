#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"

#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/feedback/app_feedback_provider.h"

#include "core/state/ref.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

QList<LanPeerInfo> analysisAssetSyncPeersOf(const AsyncValue<QList<LanPeerInfo>>& peers)
{
    QList<LanPeerInfo> eligible;
    if (peers.isLoading() || peers.hasError() || !peers.hasValue())
        return eligible;
    for (const LanPeerInfo& peer : peers.value()) {
        if (peer.online && peer.hasServiceCapability(LanServiceCapabilityType::analysisAssetSync))
            eligible.append(peer);
    }
    return eligible;
}

const Provider<QList<LanPeerInfo>> analysisAssetSyncPeersProvider{"analysisAssetSyncPeersProvider",
    [](Ref& ref) { return analysisAssetSyncPeersOf(ref.watch(lanPeersProvider)); }, {&lanPeersProvider}};

// The search and the scope belong to the tab on screen: empty and `all` again once nothing watches them.
const NotifierProvider<StateHolder<QString>> analysisAssetSyncPeerSearchProvider{"analysisAssetSyncPeerSearchProvider",
    [](Ref&) { return std::make_unique<StateHolder<QString>>(); }, {}, ProviderLife::whileWatched};

const Provider<QList<LanPeerInfo>> filteredAnalysisAssetSyncPeersProvider{"filteredAnalysisAssetSyncPeersProvider",
    [](Ref& ref) {
        const QString search = ref.watch(analysisAssetSyncPeerSearchProvider);
        QList<LanPeerInfo> matching;
        for (const LanPeerInfo& peer : ref.watch(analysisAssetSyncPeersProvider)) {
            if (peer.matchesSearch(search))
                matching.append(peer);
        }
        return matching;
    },
    {&analysisAssetSyncPeersProvider, &analysisAssetSyncPeerSearchProvider}};

const NotifierProvider<StateHolder<QString>> selectedAnalysisAssetSyncPeerProvider{
    "selectedAnalysisAssetSyncPeerProvider", [](Ref&) { return std::make_unique<StateHolder<QString>>(); }};

const NotifierProvider<StateHolder<AnalysisAssetSyncScope>> selectedAnalysisAssetSyncScopeProvider{
    "selectedAnalysisAssetSyncScopeProvider",
    [](Ref&) { return std::make_unique<StateHolder<AnalysisAssetSyncScope>>(AnalysisAssetSyncScope::all); }, {},
    ProviderLife::whileWatched};

const Provider<const LanAnalysisAssetSyncService*> lanAnalysisAssetSyncServiceProvider{
    "lanAnalysisAssetSyncServiceProvider",
    [](Ref&) -> const LanAnalysisAssetSyncService* { return &LanAnalysisAssetSyncService::instance(); }};

const NotifierProviderFamily<ReloadableValueNotifier<AnalysisAssetDiffView>, LanAnalysisAssetSyncDiffQuery>
    lanAnalysisAssetSyncDiffProvider{"lanAnalysisAssetSyncDiffProvider",
        [](Ref& ref, const LanAnalysisAssetSyncDiffQuery& query) {
            const LanAnalysisAssetSyncService* service = ref.read(lanAnalysisAssetSyncServiceProvider);
            return std::make_unique<ReloadableValueNotifier<AnalysisAssetDiffView>>([service, query] {
                return service->diffWithPeer(analysisAssetTypesOf(query.scope), query.language, query.peerId,
                    query.spaceId);
            });
        },
        {&lanAnalysisAssetSyncServiceProvider}};

const NotifierProvider<LanAnalysisAssetSyncOperationNotifier> lanAnalysisAssetSyncOperationProvider{
    "lanAnalysisAssetSyncOperationProvider",
    [](Ref& ref) {
        const LanAnalysisAssetSyncService* service = ref.read(lanAnalysisAssetSyncServiceProvider);
        LanAnalysisAssetSyncOperationNotifier::Hooks hooks;
        hooks.pull = [service](AnalysisAssetManifestView manifest, QString peerId, AnalysisAssetSyncPolicy policy) {
            return service->pullFromPeer(std::move(manifest), std::move(peerId), policy);
        };
        hooks.sync = [service](const AnalysisAssetSyncRequest& request, AnalysisAssetSyncPolicy policy,
                         LanStreamHandlers<AnalysisSyncEventView> handlers) {
            LanStreamHandlers<ls::SyncAnalysisAssetsWithPeersEvent> raw;
            raw.onData = [onData = std::move(handlers.onData)](const ls::SyncAnalysisAssetsWithPeersEvent& event) {
                if (onData)
                    onData(AnalysisSyncEventView::fromPb(event));
            };
            raw.onError = std::move(handlers.onError);
            raw.onDone = std::move(handlers.onDone);
            return service->syncWithPeers(analysisAssetTypesOf(request.scope), request.language, request.spaceId,
                request.peerIds, request.allEligible, policy, std::move(raw));
        };
        hooks.selectedPeer = [ref]() mutable { return ref.read(selectedAnalysisAssetSyncPeerProvider).state(); };
        hooks.refreshDiff = [ref](const LanAnalysisAssetSyncDiffQuery& query) mutable {
            ref.read(lanAnalysisAssetSyncDiffProvider(query)).refresh();
        };
        hooks.refreshSpaceDictionaries = [ref](const QString& language, const QString& spaceId) mutable {
            const AnalysisLanguageSpaceKey key{language, spaceId};
            ref.read(dictionariesBySpaceProvider(key)).refresh();
            ref.read(stopwordsBySpaceProvider(key)).refresh();
            ref.read(synonymGroupsBySpaceProvider(key)).refresh();
        };
        hooks.success = [ref](const QString& message) mutable { ref.read(appFeedbackProvider).success(message); };
        hooks.warning = [ref](const QString& message) mutable { ref.read(appFeedbackProvider).warning(message); };
        hooks.error = [ref](const QString& message) mutable { ref.read(appFeedbackProvider).error(message); };
        return std::make_unique<LanAnalysisAssetSyncOperationNotifier>(std::move(hooks));
    },
    {&lanAnalysisAssetSyncServiceProvider}};

} // namespace tolvane
