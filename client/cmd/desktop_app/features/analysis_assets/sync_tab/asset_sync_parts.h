#pragma once

// The small view parts of the asset-sync tab: chips, placeholders, the scope and policy choices,
// the progress panel and the comparison's groups. Texts from peers and manifests are plain text.

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"
#include "features/analysis_assets/domain/analysis_sync_event_view.h"

#include "core/i18n/tr.h"

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

QWidget* syncMetaChip(const QString& glyph, const QString& text);
QWidget* syncEmptyHint(const QString& glyph, const QString& title, const QString& message);
// `onChange` none: disabled.
QWidget* syncScopeSelector(AnalysisAssetSyncScope scope, std::function<void(AnalysisAssetSyncScope)> onChange);
QWidget* syncPolicySelector(AnalysisAssetSyncPolicy policy, std::function<void(AnalysisAssetSyncPolicy)> onChange);
QWidget* syncProgressPanel(bool isLoading, const std::optional<AnalysisSyncEventView>& lastEvent);
// The glyph the modified group's action shows under `policy`.
QString policyGlyph(AnalysisAssetSyncPolicy policy);

struct AssetSectionAction {
    QString glyph;
    QString label;
    std::function<void(const AnalysisAssetManifestView&)> run;
};

// A group of the comparison: title, subtitle and one tile per asset ("无" when empty).
QWidget* syncAssetSection(const QString& title, const QString& subtitle, const QList<AnalysisAssetManifestView>& assets,
    bool isLoading, std::optional<AssetSectionAction> action);

} // namespace tolvane
