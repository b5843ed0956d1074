#include "features/analysis_assets/data/lan_analysis_asset_sync_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;
namespace sync = brivanta::client::node_agent::sync;
namespace cc = brivanta::client::common;

namespace {

std::string assetSyncMethod(const char* name)
{
    return std::string("/brivanta.facade.lan_share.LANAnalysisAssetSyncFacadeService/") + name;
}

bool isFailing(const cc::Error& error)
{
    return error.code() != cc::ERROR_CODE_UNSPECIFIED && error.code() != cc::ERROR_CODE_SUCCESS;
}

QList<AnalysisAssetManifestView> viewsOf(const google::protobuf::RepeatedPtrField<sync::AnalysisAssetManifest>& list)
{
    return wireRecordList<QList>(list, AnalysisAssetManifestView::fromPb);
}

} // namespace

LanAnalysisAssetSyncService& LanAnalysisAssetSyncService::instance()
{
    static LanAnalysisAssetSyncService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanAnalysisAssetSyncService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanAssetSync"));
    return log;
}

ls::AnalysisAssetFilter LanAnalysisAssetSyncService::filter(const QList<sync::AnalysisAssetType>& types,
    const QString& language, const QString& spaceId)
{
    static const sync::AnalysisAssetType kAll[] = {sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM,
        sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS, sync::ANALYSIS_ASSET_TYPE_DICTIONARY_SYNONYMS,
        sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY, sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES,
        sync::ANALYSIS_ASSET_TYPE_ENTITY_EXTRACTION_RULES, sync::ANALYSIS_ASSET_TYPE_RELATION_PREDICATES,
        sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES, sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA,
        sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES, sync::ANALYSIS_ASSET_TYPE_MODEL_PROFILE};
    ls::AnalysisAssetFilter result;
    result.set_space_id(spaceId.toStdString());
    if (types.isEmpty()) {
        for (auto type : kAll)
            result.add_types(type);
    } else {
        for (auto type : types)
            result.add_types(type);
    }
    result.set_language(language.toStdString());
    result.set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    return result;
}

ls::AnalysisSyncConflictPolicy LanAnalysisAssetSyncService::policyOf(AnalysisAssetSyncPolicy policy)
{
    switch (policy) {
    case AnalysisAssetSyncPolicy::mergeAppendOnly:
        return ls::ANALYSIS_SYNC_CONFLICT_POLICY_MERGE_APPEND_ONLY;
    case AnalysisAssetSyncPolicy::rejectOlder:
        return ls::ANALYSIS_SYNC_CONFLICT_POLICY_REJECT_IF_REMOTE_OLDER;
    case AnalysisAssetSyncPolicy::overwrite:
        return ls::ANALYSIS_SYNC_CONFLICT_POLICY_OVERWRITE;
    }
    return ls::ANALYSIS_SYNC_CONFLICT_POLICY_MERGE_APPEND_ONLY;
}

QCoro::Task<AnalysisAssetDiffView> LanAnalysisAssetSyncService::diffWithPeer(QList<sync::AnalysisAssetType> types,
    QString language, QString peerId, QString spaceId) const
{
    ls::DiffAnalysisAssetsWithPeerRequest request;
    request.set_peer_id(peerId.toStdString());
    *request.mutable_filter() = filter(types, language, spaceId);
    request.set_prefer_remote(true);
    auto pending = call<ls::DiffAnalysisAssetsWithPeerRequest, ls::DiffAnalysisAssetsWithPeerResponse>(
        assetSyncMethod("DiffAnalysisAssetsWithPeer"), std::move(request), kDiffTimeout, QStringLiteral("diffWithPeer"));
    const ls::DiffAnalysisAssetsWithPeerResponse response = co_await std::move(pending);
    if (response.has_error() && isFailing(response.error()))
        throw handleCommonError(&response.error());
    co_return AnalysisAssetDiffView{viewsOf(response.local_only()), viewsOf(response.remote_only()),
        viewsOf(response.modified())};
}

QCoro::Task<AnalysisAssetPullResult> LanAnalysisAssetSyncService::pullFromPeer(AnalysisAssetManifestView manifest,
    QString peerId, AnalysisAssetSyncPolicy policy) const
{
    ls::PullAnalysisAssetFromPeerRequest request;
    request.set_peer_id(peerId.toStdString());
    *request.mutable_key() = manifest.key();
    request.set_sha256(manifest.sha256.toStdString());
    request.set_conflict_policy(policyOf(policy));
    auto pending = call<ls::PullAnalysisAssetFromPeerRequest, ls::ApplyAnalysisAssetResponse>(
        assetSyncMethod("PullAnalysisAssetFromPeer"), std::move(request), kPullTimeout, QStringLiteral("pullFromPeer"));
    const ls::ApplyAnalysisAssetResponse response = co_await std::move(pending);
    if (response.has_error() && isFailing(response.error()))
        throw handleCommonError(&response.error());
    co_return AnalysisAssetPullResult{response.success()};
}

LanStreamHandle LanAnalysisAssetSyncService::syncWithPeers(QList<sync::AnalysisAssetType> types, QString language,
    QString spaceId, QStringList peerIds, bool allPeers, AnalysisAssetSyncPolicy policy,
    LanStreamHandlers<ls::SyncAnalysisAssetsWithPeersEvent> handlers) const
{
    ls::SyncAnalysisAssetsWithPeersRequest request;
    *request.mutable_filter() = filter(types, language, spaceId);
    for (const QString& peer : peerIds)
        request.add_peer_ids(peer.toStdString());
    request.set_peer_scope(allPeers ? ls::ANALYSIS_SYNC_PEER_SCOPE_ALL_ELIGIBLE : ls::ANALYSIS_SYNC_PEER_SCOPE_SELECTED);
    request.set_conflict_policy(policyOf(policy));
    request.set_concurrency_limit(kSyncConcurrency);
    request.set_dry_run(false);
    return openStream<ls::SyncAnalysisAssetsWithPeersRequest, ls::SyncAnalysisAssetsWithPeersEvent>(
        assetSyncMethod("SyncAnalysisAssetsWithPeers"), std::move(request), std::move(handlers),
        [](const ls::SyncAnalysisAssetsWithPeersEvent& event) { return event; },
        std::chrono::duration_cast<std::chrono::milliseconds>(kSyncTimeout));
}

} // namespace tolvane
