#pragma once

// What the asset-sync tab holds of a comparison with one peer, and the keys it asks by.
//
//   LanAnalysisAssetSyncDiffQuery query{peerId, spaceId, QStringLiteral("zh"), AnalysisAssetSyncScope::entities};
//   analysisAssetTypesOf(query.scope);   // the three entity types

#include "brivanta/client/node_agent/sync/analysis_asset.pb.h"

#include <QList>
#include <QString>

#include <tuple>

namespace tolvane {

enum class AnalysisAssetSyncScope { all, dictionaries, entities, relations };
enum class AnalysisAssetSyncPolicy { mergeAppendOnly, rejectOlder, overwrite };

// The types a scope compares; empty for `all` (the service then sends every type).
QList<brivanta::client::node_agent::sync::AnalysisAssetType> analysisAssetTypesOf(AnalysisAssetSyncScope scope);

// "自定义词典", "停用词" ... ; "文本分析资产" for a type without a label of its own.
QString assetTypeLabel(int type);

// One stored asset as a comparison lists it.
struct AnalysisAssetManifestView {
    QString spaceId;
    int type = 0;
    QString language;
    QString assetId;
    int workerType = 0;
    QString modelId;
    int format = 0;
    qint64 sizeBytes = 0;
    QString sha256;
    qint64 updatedAt = 0;
    qint64 version = 0;
    QString displayName;
    qint64 entryCount = 0;
    QString fileName;

    static AnalysisAssetManifestView fromPb(const brivanta::client::node_agent::sync::AnalysisAssetManifest& message);
    brivanta::client::node_agent::sync::AnalysisAssetKey key() const;

    // Space, language (as received), type number and asset id, joined by ":".
    QString stableKey() const;
    // The display name, else the type's label.
    QString label() const;
    // "zh" when the key names no language.
    QString languageOrDefault() const { return language.isEmpty() ? QStringLiteral("zh") : language; }
    QString shortSha() const { return sha256.left(12); }
    // "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB".
    QString formattedSize() const;
    friend bool operator==(const AnalysisAssetManifestView&, const AnalysisAssetManifestView&) = default;
};

struct AnalysisAssetDiffView {
    QList<AnalysisAssetManifestView> localOnly;
    QList<AnalysisAssetManifestView> remoteOnly;
    QList<AnalysisAssetManifestView> modified;

    bool isClean() const { return localOnly.isEmpty() && remoteOnly.isEmpty() && modified.isEmpty(); }

    friend bool operator==(const AnalysisAssetDiffView&, const AnalysisAssetDiffView&) = default;
};

struct LanAnalysisAssetSyncDiffQuery {
    QString peerId;
    QString spaceId;
    QString language;
    AnalysisAssetSyncScope scope = AnalysisAssetSyncScope::all;

    friend bool operator==(const LanAnalysisAssetSyncDiffQuery&, const LanAnalysisAssetSyncDiffQuery&) = default;
    friend bool operator<(const LanAnalysisAssetSyncDiffQuery& a, const LanAnalysisAssetSyncDiffQuery& b)
    {
        return std::tie(a.peerId, a.spaceId, a.language, a.scope) < std::tie(b.peerId, b.spaceId, b.language, b.scope);
    }
};

struct AnalysisAssetPullResult {
    bool applied = false;
};

} // namespace tolvane
