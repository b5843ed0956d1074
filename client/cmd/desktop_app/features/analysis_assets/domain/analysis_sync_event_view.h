#pragma once

// One event of a pull-only sync with peers, as the progress panel reads it.
//
//   AnalysisSyncEventView event = AnalysisSyncEventView::fromPb(message);
//   label->setText(event.progressText());   // "1/2 节点，3/10 资产"

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"

#include "brivanta/facade/lan_share/lan_analysis_asset_sync.pb.h"

#include <optional>

namespace tolvane {

struct AnalysisSyncEventView {
    brivanta::facade::lan_share::AnalysisSyncEventType type =
        brivanta::facade::lan_share::ANALYSIS_SYNC_EVENT_TYPE_UNSPECIFIED;
    // A failing error record (a code other than unspecified and success).
    bool isError = false;
    QString peerId;
    QString message;
    std::optional<AnalysisAssetManifestView> asset;
    int completedPeers = 0;
    int totalPeers = 0;
    int completedAssets = 0;
    int totalAssets = 0;

    static AnalysisSyncEventView fromPb(const brivanta::facade::lan_share::SyncAnalysisAssetsWithPeersEvent& event);

    bool isSkipped() const { return type == brivanta::facade::lan_share::ANALYSIS_SYNC_EVENT_TYPE_ASSET_SKIPPED; }
    QString assetLabel() const { return asset ? asset->label() : QString(); }
    // The message; for a skipped asset without one "已按策略跳过"; else the type's enum name.
    QString messageOrFallback() const;
    // Peer and asset counts once the total of peers is known, else the message.
    QString progressText() const;

    friend bool operator==(const AnalysisSyncEventView&, const AnalysisSyncEventView&) = default;
};

} // namespace tolvane
