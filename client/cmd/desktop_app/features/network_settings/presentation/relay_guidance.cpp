#include "features/network_settings/presentation/relay_guidance.h"

#include "features/lan_share/domain/network_status_texts.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

QString text(const char* key, const QString& fallback, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromUtf8(key), fallback, args);
}

} // namespace

bool relayAdviceApplies(const NetworkStatusInfo& status)
{
    return status.reachability != ReachabilityInfo::publicReachable || status.relayStatus == RelayStatusInfo::searching
        || status.relayStatus == RelayStatusInfo::disabled;
}

QList<RelayGuidanceTip> relayGuidanceTips(const NetworkStatusInfo& status)
{
    QList<RelayGuidanceTip> tips;
    if (!status.upnpMapped)
        tips.append({QStringLiteral("router"), text("settings.relay.guidance_upnp_title", QStringLiteral("开启路由器 UPnP")),
            text("settings.relay.guidance_upnp_desc",
                QStringLiteral("登录路由器管理页面（通常为 192.168.1.1），在「高级设置」或「NAT」中启用 UPnP/NAT-PMP，然后点击上方刷新按钮重新检测。"))});
    if (status.natType == NATTypeInfo::symmetric || status.natType == NATTypeInfo::portRestricted)
        tips.append({QStringLiteral("swap_horiz"), text("settings.relay.guidance_port_map_title", QStringLiteral("配置端口映射")),
            text("settings.relay.guidance_port_map_desc",
                QStringLiteral("当前网络限制较严格（{natType}），自动连接可能失败。请在路由器中为本机共享网络服务添加端口转发规则。"),
                {{QStringLiteral("natType"), natTypeText(status)}})});
    if (status.relayStatus == RelayStatusInfo::searching)
        tips.append({QStringLiteral("hourglass_empty"), text("settings.relay.guidance_searching_title", QStringLiteral("正在搜索中继节点")),
            text("settings.relay.guidance_searching_desc",
                QStringLiteral("Quelta共享网络正在寻找可用的连接辅助节点。如果长时间无法连接，请检查网络防火墙，或尝试重启应用。"))});
    if (status.relayStatus == RelayStatusInfo::disabled)
        tips.append({QStringLiteral("block"), text("settings.relay.guidance_disabled_title", QStringLiteral("中继功能已禁用")),
            text("settings.relay.guidance_disabled_desc",
                QStringLiteral("当前已关闭连接辅助功能。如果无法连接其他共享设备，请在Quelta共享网络设置中开启自动连接辅助。"))});
    if (status.reachability == ReachabilityInfo::privateOnly && tips.isEmpty())
        tips.append({QStringLiteral("vpn_lock"), text("settings.relay.guidance_private_title", QStringLiteral("当前仅内网可达")),
            text("settings.relay.guidance_private_desc",
                QStringLiteral("外部节点无法直接连接到您。可尝试以下操作：\n① 在路由器中开启 UPnP\n② 手动配置端口转发\n③ 等待系统自动通过中继连接"))});
    return tips;
}

QString reachabilityLabel(ReachabilityInfo reachability)
{
    switch (reachability) {
    case ReachabilityInfo::publicReachable:
        return text("settings.relay.reachability_public", QStringLiteral("公网可达"));
    case ReachabilityInfo::privateOnly:
        return text("settings.relay.reachability_private", QStringLiteral("仅内网"));
    case ReachabilityInfo::unknown:
        break;
    }
    return text("settings.relay.reachability_unknown", QStringLiteral("未知"));
}

QString upnpLabel(const NetworkStatusInfo& status)
{
    if (status.upnpMapped)
        return text("settings.relay.upnp_mapped", QStringLiteral("已映射 ({address})"),
            {{QStringLiteral("address"), status.upnpExternalAddress}});
    if (status.upnpAvailable)
        return text("settings.relay.upnp_available", QStringLiteral("可用但未映射"));
    return text("settings.relay.upnp_unavailable", QStringLiteral("不可用"));
}

} // namespace tolvane
