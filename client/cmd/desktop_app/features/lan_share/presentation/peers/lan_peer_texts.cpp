#include "features/lan_share/presentation/peers/lan_peer_texts.h"

#include "features/lan_share/presentation/common/lan_text.h"

#include "core/i18n/joined_text.h"

#include <QStringList>

namespace tolvane {

LanPeerTexts LanPeerTexts::lookUp()
{
    LanPeerTexts t;
    t.searchNode = lanTr("lan.search_node", QStringLiteral("搜索节点"));
    t.clearLabel = lanTr("lan.clear", QStringLiteral("清除"));
    t.notFound = lanTr("lan.not_found", QStringLiteral("未找到匹配节点"));
    t.retryLabel = lanTr("lan.retry", QStringLiteral("重试"));
    t.browseFiles = lanTr("lan.browse_files", QStringLiteral("浏览文件"));
    t.nodeInfo = lanTr("lan.node_info", QStringLiteral("节点信息"));
    t.moreActions = lanTr("lan.more_actions", QStringLiteral("更多操作"));
    t.setNickname = lanTr("lan.set_nickname", QStringLiteral("设置备注"));
    t.accessControl = lanTr("lan.peers.access_control", QStringLiteral("访问控制"));
    t.onlineLabel = lanTr("lan.online", QStringLiteral("在线"));
    t.offlineLabel = lanTr("lan.offline", QStringLiteral("离线"));
    t.currentSpace = lanTr("lan.current_space", QStringLiteral("当前空间"));
    t.otherSpace = lanTr("lan.other_space", QStringLiteral("其他空间"));
    t.unknownSpace = lanTr("lan.unknown_space", QStringLiteral("空间未知"));
    t.noOpenCapabilities = lanTr("lan.no_open_capabilities", QStringLiteral("暂无开放能力"));
    t.loadNodesFailed = lanTr("lan.load_nodes_failed", QStringLiteral("加载节点失败"));
    t.loading = lanTr("lan.loading", QStringLiteral("加载中"));
    t.peerTileTemplate = lanTr("lan.peer_tile_semantics", QStringLiteral("{name}，{status}，{detail}"));
    return t;
}

QString LanPeerTexts::peerTileSemantics(const QString& detail, const QString& name, bool online) const
{
    QString text = peerTileTemplate;
    text.replace(QStringLiteral("{name}"), name);
    text.replace(QStringLiteral("{status}"), online ? onlineLabel : offlineLabel);
    text.replace(QStringLiteral("{detail}"), detail);
    return text;
}

QString lanCapabilityLabel(LanServiceCapabilityType type)
{
    switch (type) {
    case LanServiceCapabilityType::channel:
        return lanTr("lan.capability.channel", QStringLiteral("LAN 通道"));
    case LanServiceCapabilityType::fileSharing:
        return lanTr("lan.capability.file_sharing", QStringLiteral("文件共享"));
    case LanServiceCapabilityType::compute:
        return lanTr("lan.capability.compute", QStringLiteral("模型算力"));
    case LanServiceCapabilityType::kbSearch:
        return lanTr("lan.capability.kb_search", QStringLiteral("知识检索"));
    case LanServiceCapabilityType::analysisAssetSync:
        return lanTr("lan.capability.analysis_asset_sync", QStringLiteral("分析资产同步"));
    }
    return QString();
}

QString lanPeerViewLabel(LanPeerView view)
{
    switch (view) {
    case LanPeerView::fileSharing:
        return lanCapabilityLabel(LanServiceCapabilityType::fileSharing);
    case LanPeerView::compute:
        return lanCapabilityLabel(LanServiceCapabilityType::compute);
    case LanPeerView::kbSearch:
        return lanCapabilityLabel(LanServiceCapabilityType::kbSearch);
    case LanPeerView::analysisAssetSync:
        return lanCapabilityLabel(LanServiceCapabilityType::analysisAssetSync);
    case LanPeerView::all:
    case LanPeerView::topology:
        break;
    }
    return lanCapabilityLabel(LanServiceCapabilityType::channel);
}

QString lanServiceCapabilitiesText(const LanPeerInfo& peer)
{
    QStringList labels;
    for (const LanServiceCapability& capability : peer.serviceCapabilities) {
        if (capability.status != LanServiceCapabilityStatus::available)
            continue;
        const QString label = lanCapabilityLabel(capability.type);
        if (!label.isEmpty() && !labels.contains(label))
            labels.append(label);
    }
    return joinedParts(labels, QStringLiteral(" · "));
}

} // namespace tolvane
