/*
 * Turns a network status reading into advice and label texts for display. The functions keep no
 * state: each derives its answer from its argument, with translated texts resolved at call time.
 * The applicability check and the tip list are separate tests, so a caller asks the first before
 * it shows the second.
 */
#include "features/network_settings/presentation/relay_guidance.h"

#include "features/lan_share/domain/network_status_texts.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

bool relayAdviceApplies(const NetworkStatusInfo& status)
{
    // An unknown reachability counts as not public, so advice applies even when the reading is
    // inconclusive.
    return status.reachability != ReachabilityInfo::publicReachable || status.relayStatus == RelayStatusInfo::searching
        || status.relayStatus == RelayStatusInfo::disabled;
}

QList<RelayGuidanceTip> relayGuidanceTips(const NetworkStatusInfo& status)
{
    // The relay tile finds and orders tip lines by glyph, so each tip needs its own glyph and a
    // place in that tile's order. With public reachability, a connected relay and no UPnP mapping,
    // this list still holds the router tip although relayAdviceApplies is false.
    QList<RelayGuidanceTip> tips;
    if (!status.upnpMapped)
        tips.append({QStringLiteral("router"), t("settings.relay.guidance_upnp_title", "开启路由器 UPnP"),
            t("settings.relay.guidance_upnp_desc",
                "登录路由器管理页面（通常为 192.168.1.1），在「高级设置」或「NAT」中启用 UPnP/NAT-PMP，然后点击上方刷新按钮重新检测。")});
    if (status.natType == NATTypeInfo::symmetric || status.natType == NATTypeInfo::portRestricted)
        tips.append({QStringLiteral("swap_horiz"), t("settings.relay.guidance_port_map_title", "配置端口映射"),
            t("settings.relay.guidance_port_map_desc",
                "当前网络限制较严格（{natType}），自动连接可能失败。请在路由器中为本机共享网络服务添加端口转发规则。",
                {{QStringLiteral("natType"), natTypeText(status)}})});
    if (status.relayStatus == RelayStatusInfo::searching)
        tips.append({QStringLiteral("hourglass_empty"), t("settings.relay.guidance_searching_title", "正在搜索中继节点"),
            t("settings.relay.guidance_searching_desc",
                "Quelta共享网络正在寻找可用的连接辅助节点。如果长时间无法连接，请检查网络防火墙，或尝试重启应用。")});
    if (status.relayStatus == RelayStatusInfo::disabled)
        tips.append({QStringLiteral("block"), t("settings.relay.guidance_disabled_title", "中继功能已禁用"),
            t("settings.relay.guidance_disabled_desc",
                "当前已关闭连接辅助功能。如果无法连接其他共享设备，请在Quelta共享网络设置中开启自动连接辅助。")});
    // Last on purpose, as it tests whether the list is still empty. It needs a mapped UPnP port, a
    // less restrictive NAT and a relay neither searching nor disabled.
    if (status.reachability == ReachabilityInfo::privateOnly && tips.isEmpty())
        tips.append({QStringLiteral("vpn_lock"), t("settings.relay.guidance_private_title", "当前仅内网可达"),
            t("settings.relay.guidance_private_desc",
                "外部节点无法直接连接到您。可尝试以下操作：\n① 在路由器中开启 UPnP\n② 手动配置端口转发\n③ 等待系统自动通过中继连接")});
    return tips;
}

QString reachabilityLabel(ReachabilityInfo reachability)
{
    switch (reachability) {
    case ReachabilityInfo::publicReachable:
        return t("settings.relay.reachability_public", "公网可达");
    case ReachabilityInfo::privateOnly:
        return t("settings.relay.reachability_private", "仅内网");
    // Leaves the switch for the shared fallback below.
    case ReachabilityInfo::unknown:
        break;
    }
    return t("settings.relay.reachability_unknown", "未知");
}

QString upnpLabel(const NetworkStatusInfo& status)
{
    // Tested first because a mapping outranks mere availability.
    if (status.upnpMapped)
        return t("settings.relay.upnp_mapped", "已映射 ({address})",
            {{QStringLiteral("address"), status.upnpExternalAddress}});
    if (status.upnpAvailable)
        return t("settings.relay.upnp_available", "可用但未映射");
    return t("settings.relay.upnp_unavailable", "不可用");
}

} // namespace tolvane
