/*
 * Reduces the listen, observed and UPnP addresses of a network status to distinct usable hosts and
 * puts the best-ranked one into this machine's label, which is the name alone when there is no
 * status or no usable host.
 */
#include "features/lan_share/domain/lan_display_utils.h"

#include "features/lan_share/domain/lan_address.h"

#include <algorithm>

namespace tolvane {

QString bestLocalLanHost(const std::optional<NetworkStatusInfo>& status)
{
    if (!status)
        return QString();
    QStringList addresses = status->listenAddresses + status->observedAddresses;
    addresses.append(status->upnpExternalAddress);
    QStringList hosts;
    for (const QString& address : addresses) {
        const QString host = hostFromLanAddress(address);
        if (lan_address_detail::isUsableHost(host) && !hosts.contains(host))
            hosts.append(host);
    }
    std::stable_sort(hosts.begin(), hosts.end(), [](const QString& a, const QString& b) {
        return lan_address_detail::hostRank(a) < lan_address_detail::hostRank(b);
    });
    return hosts.isEmpty() ? QString() : hosts.first();
}

QString formatLocalLanNodeLabel(const QString& displayName, const std::optional<NetworkStatusInfo>& status,
    const QString& fallbackName)
{
    const QString trimmed = displayName.trimmed();
    const QString name = trimmed.isEmpty() ? fallbackName : trimmed;
    const QString host = bestLocalLanHost(status);
    return host.isEmpty() ? name : name + QStringLiteral(" (") + host + QStringLiteral(")");
}

} // namespace tolvane
