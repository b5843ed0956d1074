#pragma once

// Text-analysis assets compared with and copied from LAN peers. Every request covers the analysis
// worker and the given types (all eleven when none are given), never a model. An error record
// with a failing code is a public failure, as is a transport failure (logged with the method and
// the code name).
//
//   AnalysisAssetDiffView diff = co_await service.diffWithPeer(types, QStringLiteral("zh"), peerId, spaceId);
//   AnalysisAssetPullResult pulled = co_await service.pullFromPeer(diff.remoteOnly.at(0), peerId, policy);

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"

#include "features/lan_share/data/lan_share_grpc_service.h"

#include "brivanta/facade/lan_share/lan_analysis_asset_sync.pb.h"

#include <chrono>

namespace tolvane {

class LanAnalysisAssetSyncService : public LanShareGrpcService {
public:
    static LanAnalysisAssetSyncService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kDiffTimeout{20};
    static constexpr std::chrono::seconds kPullTimeout{120};
    static constexpr std::chrono::seconds kSyncTimeout{600};
    static constexpr int kSyncConcurrency = 2;

    static brivanta::facade::lan_share::AnalysisAssetFilter filter(
        const QList<brivanta::client::node_agent::sync::AnalysisAssetType>& types, const QString& language,
        const QString& spaceId);
    static brivanta::facade::lan_share::AnalysisSyncConflictPolicy policyOf(AnalysisAssetSyncPolicy policy);

    virtual QCoro::Task<AnalysisAssetDiffView> diffWithPeer(
        QList<brivanta::client::node_agent::sync::AnalysisAssetType> types, QString language, QString peerId,
        QString spaceId) const;
    // Whether the asset was applied; a refusal without a failing code is a result, not a failure.
    virtual QCoro::Task<AnalysisAssetPullResult> pullFromPeer(AnalysisAssetManifestView manifest, QString peerId,
        AnalysisAssetSyncPolicy policy) const;
    // Every event passed on unchanged; the stream has a 600 s deadline.
    virtual LanStreamHandle syncWithPeers(QList<brivanta::client::node_agent::sync::AnalysisAssetType> types,
        QString language, QString spaceId, QStringList peerIds, bool allPeers, AnalysisAssetSyncPolicy policy,
        LanStreamHandlers<brivanta::facade::lan_share::SyncAnalysisAssetsWithPeersEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanAnalysisAssetSyncService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
