/*
 * Supplies the wording for LAN peers: a set of translated strings looked up in one go, and
 * functions that name a capability, a view or all that a peer offers. Capability names come from
 * lanCapabilityLabel() alone; the view labels and the joined list both go through it, so a service
 * is called the same everywhere.
 */
#include "features/lan_share/presentation/peers/lan_peer_texts.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"

#include <QStringList>

namespace tolvane {

// The result is a snapshot: its strings don't follow a later language switch, so it has to be
// looked up again then.
LanPeerTexts LanPeerTexts::lookUp()
{
    LanPeerTexts texts;
    texts.searchNode = t("lan.search_node", "搜索节点");
    texts.clearLabel = t("lan.clear", "清除");
    texts.notFound = t("lan.not_found", "未找到匹配节点");
    texts.retryLabel = t("lan.retry", "重试");
    texts.browseFiles = t("lan.browse_files", "浏览文件");
    texts.nodeInfo = t("lan.node_info", "节点信息");
    texts.moreActions = t("lan.more_actions", "更多操作");
    texts.setNickname = t("lan.set_nickname", "设置备注");
    texts.accessControl = t("lan.peers.access_control", "访问控制");
    texts.onlineLabel = t("lan.online", "在线");
    texts.offlineLabel = t("lan.offline", "离线");
    texts.currentSpace = t("lan.current_space", "当前空间");
    texts.otherSpace = t("lan.other_space", "其他空间");
    texts.unknownSpace = t("lan.unknown_space", "空间未知");
    texts.noOpenCapabilities = t("lan.no_open_capabilities", "暂无开放能力");
    texts.loadNodesFailed = t("lan.load_nodes_failed", "加载节点失败");
    texts.loading = t("lan.loading", "加载中");
    // Fetched without arguments, since peerTileSemantics() fills the placeholders for each peer.
    texts.peerTileTemplate = t("lan.peer_tile_semantics", "{name}，{status}，{detail}");
    return texts;
}

// Detail comes first in the arguments but last in the default text: "A", online and "B" give
// "A，在线，B". The placeholders are named, so a translation may reorder them.
QString LanPeerTexts::peerTileSemantics(const QString& detail, const QString& name, bool online) const
{
    QString text = peerTileTemplate;
    text.replace(QStringLiteral("{name}"), name);
    text.replace(QStringLiteral("{status}"), online ? onlineLabel : offlineLabel);
    text.replace(QStringLiteral("{detail}"), detail);
    return text;
}

// There is no default case, so compilers that check switches can point out a new type without a
// label. A value outside the enum gives an empty string, which lanServiceCapabilitiesText() skips.
QString lanCapabilityLabel(LanServiceCapabilityType type)
{
    switch (type) {
    case LanServiceCapabilityType::channel:
        return t("lan.capability.channel", "LAN 通道");
    case LanServiceCapabilityType::fileSharing:
        return t("lan.capability.file_sharing", "文件共享");
    case LanServiceCapabilityType::compute:
        return t("lan.capability.compute", "模型算力");
    case LanServiceCapabilityType::kbSearch:
        return t("lan.capability.kb_search", "知识检索");
    case LanServiceCapabilityType::analysisAssetSync:
        return t("lan.capability.analysis_asset_sync", "分析资产同步");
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
    // Neither view belongs to a single service, so both take the channel's label.
    case LanPeerView::all:
    case LanPeerView::topology:
        break;
    }
    return lanCapabilityLabel(LanServiceCapabilityType::channel);
}

// Keeps the order in which the peer lists its capabilities and names only the available ones. File
// sharing available, compute not, knowledge search available gives "文件共享 · 知识检索".
QString lanServiceCapabilitiesText(const LanPeerInfo& peer)
{
    QStringList labels;
    for (const LanServiceCapability& capability : peer.serviceCapabilities) {
        if (capability.status != LanServiceCapabilityStatus::available)
            continue;
        const QString label = lanCapabilityLabel(capability.type);
        // Duplicates are found by label, so a type that the peer lists twice is named once.
        if (!label.isEmpty() && !labels.contains(label))
            labels.append(label);
    }
    return joinedParts(labels, QStringLiteral(" · "));
}

} // namespace tolvane
