/*
 * Chooses the text shown for NAT type and relay status. A recognised code returns its translated
 * text straight from the switch; any other code leaves the switch and goes through
 * agentLabelOrUnknown, which tries the agent's label and then a translated "unknown".
 */
#include "features/lan_share/domain/network_status_texts.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// Trimming is only for the test: a label of spaces counts as missing, but a usable label is
// returned with its own spacing.
QString agentLabelOrUnknown(const QString& label)
{
    return label.trimmed().isEmpty() ? tr(QStringLiteral("lan.network_status.unknown"), QStringLiteral("未知")) : label;
}

} // namespace

QString natTypeText(const NetworkStatusInfo& status)
{
    switch (status.natType) {
    case NATTypeInfo::none: return tr(QStringLiteral("lan.nat_type.none"), QStringLiteral("无 NAT"));
    case NATTypeInfo::fullCone: return tr(QStringLiteral("lan.nat_type.full_cone"), QStringLiteral("完全锥形"));
    case NATTypeInfo::restricted: return tr(QStringLiteral("lan.nat_type.restricted"), QStringLiteral("地址受限"));
    case NATTypeInfo::portRestricted: return tr(QStringLiteral("lan.nat_type.port_restricted"), QStringLiteral("端口受限"));
    case NATTypeInfo::symmetric: return tr(QStringLiteral("lan.nat_type.symmetric"), QStringLiteral("对称型"));
    // Breaks out to the label fallback. As there is no default, a compiler can warn about an
    // enumerator without a text.
    case NATTypeInfo::unknown: break;
    }
    return agentLabelOrUnknown(status.natTypeLabel);
}

QString relayStatusText(const NetworkStatusInfo& status)
{
    switch (status.relayStatus) {
    case RelayStatusInfo::disabled: return tr(QStringLiteral("lan.relay_status.disabled"), QStringLiteral("已关闭"));
    case RelayStatusInfo::searching: return tr(QStringLiteral("lan.relay_status.searching"), QStringLiteral("正在寻找中继"));
    case RelayStatusInfo::connected: return tr(QStringLiteral("lan.relay_status.connected"), QStringLiteral("已连接"));
    case RelayStatusInfo::notNeeded: return tr(QStringLiteral("lan.relay_status.not_needed"), QStringLiteral("无需中继"));
    case RelayStatusInfo::unknown: break;
    }
    return agentLabelOrUnknown(status.relayStatusLabel);
}

// This overload switches on the protobuf enum itself, which can hold values with no case here, so
// it needs a default. Its translation keys are separate from those of the overload above, and the
// wording differs.
QString relayStatusText(const P2PStatus& status)
{
    namespace ls = brivanta::facade::lan_share;
    switch (status.relayStatus) {
    case ls::P2P_RELAY_STATUS_DISABLED: return tr(QStringLiteral("lan.p2p_relay_status.disabled"), QStringLiteral("未启用"));
    case ls::P2P_RELAY_STATUS_ACTIVE: return tr(QStringLiteral("lan.p2p_relay_status.active"), QStringLiteral("已连接中继"));
    case ls::P2P_RELAY_STATUS_ERROR: return tr(QStringLiteral("lan.p2p_relay_status.error"), QStringLiteral("中继异常"));
    default: break;
    }
    return agentLabelOrUnknown(status.relayStatusLabel);
}

} // namespace tolvane
