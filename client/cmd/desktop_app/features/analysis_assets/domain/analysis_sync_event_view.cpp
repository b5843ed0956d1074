#include "features/analysis_assets/domain/analysis_sync_event_view.h"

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
        return QStringLiteral("已按策略跳过");
    return QString::fromStdString(ls::AnalysisSyncEventType_Name(type));
}

QString AnalysisSyncEventView::progressText() const
{
    if (totalPeers < 1)
        return message;
    return QStringLiteral("%1/%2 节点，%3/%4 资产")
        .arg(completedPeers)
        .arg(totalPeers)
        .arg(completedAssets)
        .arg(totalAssets);
}

} // namespace tolvane
