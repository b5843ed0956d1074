#include "features/analysis_assets/domain/analysis_sync_event_view.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;
namespace cc = brivanta::client::common;

AnalysisSyncEventView AnalysisSyncEventView::fromPb(const ls::SyncAnalysisAssetsWithPeersEvent& event)
{
    AnalysisSyncEventView view;
    view.type = event.type();
    view.isError = event.has_error() && event.error().code() != cc::ERROR_CODE_UNSPECIFIED
        && event.error().code() != cc::ERROR_CODE_SUCCESS;
    view.peerId = QString::fromStdString(event.peer_id());
    view.message = QString::fromStdString(event.message());
    if (event.has_asset())
        view.asset = AnalysisAssetManifestView::fromPb(event.asset());
    view.completedPeers = event.completed_peers();
    view.totalPeers = event.total_peers();
    view.completedAssets = event.completed_assets();
    view.totalAssets = event.total_assets();
    return view;
}

QString AnalysisSyncEventView::messageOrFallback() const
{
    if (!message.isEmpty())
        return message;
    if (isSkipped())
        return t("text_analysis.asset_sync.skipped_by_policy", "已按策略跳过");
    return QString::fromStdString(ls::AnalysisSyncEventType_Name(type));
}

QString AnalysisSyncEventView::progressText() const
{
    if (totalPeers < 1)
        return message;
    return tolvane::tr(QStringLiteral("text_analysis.asset_sync.progress"),
        QStringLiteral("{peers}/{total_peers} 节点，{assets}/{total_assets} 资产"),
        {{QStringLiteral("peers"), completedPeers}, {QStringLiteral("total_peers"), totalPeers},
            {QStringLiteral("assets"), completedAssets}, {QStringLiteral("total_assets"), totalAssets}});
}

} // namespace tolvane
