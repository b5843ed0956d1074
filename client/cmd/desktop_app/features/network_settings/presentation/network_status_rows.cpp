/*
 * Turns the facts of one fetch into the rows to list, without touching a widget. The node agent
 * and LAN rows are present for every summary, while the NAT and UPnP rows follow only when it
 * holds a network status. The keys are fixed for each subject, whatever its state, so the dialog
 * can match a row with its widget from one fetch to the next.
 */
#include "features/network_settings/presentation/network_status_rows.h"

#include "features/lan_share/domain/network_status_texts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

QList<NetworkStatusRow> networkStatusRows(const NetworkStatusSummary& summary)
{
    QList<NetworkStatusRow> rows;
    const TrArgs address{{QStringLiteral("address"), summary.link.address}};
    const bool connected = summary.link.connected;
    // The address is passed to both texts, so a lost connection can still name the host it was
    // meant for.
    rows.append({QStringLiteral("network_status_node_agent"), connected ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
        connected ? NetworkStatusTone::success : NetworkStatusTone::error, QStringLiteral("Node Agent"),
        connected ? t("settings.connection.status_connected", nullptr, address) : t("settings.connection.status_disconnected", nullptr, address)});

    if (!summary.discoveryAvailable) {
        rows.append({QStringLiteral("network_status_lan"), QStringLiteral("cancel"), NetworkStatusTone::muted,
            t("settings.connection.lan_mdns"), t("settings.connection.lan_unavailable")});
    } else {
        // Discovery that works but finds nobody online is a warning, not an error: 0 of 3 peers
        // gives the info glyph, 2 of 5 the check mark.
        const bool anyOnline = summary.onlinePeers > 0;
        rows.append({QStringLiteral("network_status_lan"), anyOnline ? QStringLiteral("check_circle") : QStringLiteral("info"),
            anyOnline ? NetworkStatusTone::success : NetworkStatusTone::warning, t("settings.connection.lan_mdns"),
            t("settings.connection.lan_devices", nullptr,
                {{QStringLiteral("online"), summary.onlinePeers}, {QStringLiteral("total"), summary.allPeers}})});
    }

    if (!summary.status)
        return rows;
    const NetworkStatusInfo& status = *summary.status;
    const bool reachable = status.reachability == ReachabilityInfo::publicReachable;
    // The closing true is dividerBefore; the other rows leave it out and get the default of false.
    rows.append({QStringLiteral("network_status_nat"), reachable ? QStringLiteral("public") : QStringLiteral("vpn_lock"),
        reachable ? NetworkStatusTone::success : NetworkStatusTone::warning, QStringLiteral("NAT / Relay"),
        t("settings.connection.nat_relay", nullptr,
            {{QStringLiteral("nat"), natTypeText(status)}, {QStringLiteral("relay"), relayStatusText(status)}}),
        true});
    // A mapping is tested first and wins over upnpAvailable. Only when there is none does the text
    // tell a router that offers UPnP from one that does not; both of those are drawn muted.
    const QString upnp = status.upnpMapped
        ? t("settings.connection.upnp_mapped", nullptr, {{QStringLiteral("address"), status.upnpExternalAddress}})
        : status.upnpAvailable ? t("settings.connection.upnp_available_unmapped") : t("settings.connection.unavailable");
    // The icon font has one router shape; the colour tells mapped from not.
    rows.append({QStringLiteral("network_status_upnp"), QStringLiteral("router"),
        status.upnpMapped ? NetworkStatusTone::success : NetworkStatusTone::muted, QStringLiteral("UPnP"), upnp});
    return rows;
}

} // namespace tolvane
