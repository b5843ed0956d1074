/*
 * Converts the node agent's network status message into a NetworkStatusInfo and gives its enums
 * printable names. Numeric codes pass through the three mapping functions, where anything without
 * a case becomes unknown, while labels, addresses and counts are carried over beside them.
 */
#include "features/lan_share/domain/network_status_info.h"

#include "core/services/wire_text_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

// Takes an int, so a number this build has no name for can be passed in and ends as unknown rather
// than as an invalid enumerator. natTypeText then falls back to the agent's label.
NATTypeInfo natTypeInfoOf(int value)
{
    switch (value) {
    case ls::NAT_TYPE_NONE:
        return NATTypeInfo::none;
    case ls::NAT_TYPE_FULL_CONE:
        return NATTypeInfo::fullCone;
    case ls::NAT_TYPE_RESTRICTED:
        return NATTypeInfo::restricted;
    case ls::NAT_TYPE_PORT_RESTRICTED:
        return NATTypeInfo::portRestricted;
    case ls::NAT_TYPE_SYMMETRIC:
        return NATTypeInfo::symmetric;
    default:
        return NATTypeInfo::unknown;
    }
}

RelayStatusInfo relayStatusInfoOf(int value)
{
    switch (value) {
    case ls::RELAY_STATUS_DISABLED:
        return RelayStatusInfo::disabled;
    case ls::RELAY_STATUS_SEARCHING:
        return RelayStatusInfo::searching;
    case ls::RELAY_STATUS_CONNECTED:
        return RelayStatusInfo::connected;
    case ls::RELAY_STATUS_NOT_NEEDED:
        return RelayStatusInfo::notNeeded;
    default:
        return RelayStatusInfo::unknown;
    }
}

ReachabilityInfo reachabilityInfoOf(int value)
{
    switch (value) {
    case ls::REACHABILITY_PUBLIC:
        return ReachabilityInfo::publicReachable;
    case ls::REACHABILITY_PRIVATE:
        return ReachabilityInfo::privateOnly;
    default:
        return ReachabilityInfo::unknown;
    }
}

// Uses the enumerator's position as the table index: portRestricted is 3, names[3] is
// "portRestricted", and the result is "NATTypeInfo.portRestricted". The value must be a declared
// enumerator, because the index is not checked.
QString toString(NATTypeInfo value)
{
    static const char* const names[] = {"none", "fullCone", "restricted", "portRestricted", "symmetric", "unknown"};
    return QStringLiteral("NATTypeInfo.") + QLatin1String(names[static_cast<int>(value)]);
}

// Same lookup with its own table; unknown is index 4 here, not 5 as for the NAT type.
QString toString(RelayStatusInfo value)
{
    static const char* const names[] = {"disabled", "searching", "connected", "notNeeded", "unknown"};
    return QStringLiteral("RelayStatusInfo.") + QLatin1String(names[static_cast<int>(value)]);
}

// The names follow the enumerators, not the wire constants: REACHABILITY_PUBLIC prints as
// "ReachabilityInfo.publicReachable".
QString toString(ReachabilityInfo value)
{
    static const char* const names[] = {"publicReachable", "privateOnly", "unknown"};
    return QStringLiteral("ReachabilityInfo.") + QLatin1String(names[static_cast<int>(value)]);
}

// Each label is kept even when its code is recognised; which of the two is shown is decided later,
// in natTypeText and relayStatusText.
NetworkStatusInfo NetworkStatusInfo::fromPb(const ls::NetworkStatusResponse& message)
{
    NetworkStatusInfo info;
    info.natType = natTypeInfoOf(message.nat_type());
    info.natTypeLabel = QString::fromStdString(message.nat_type_label());
    info.relayStatus = relayStatusInfoOf(message.relay_status());
    info.relayStatusLabel = QString::fromStdString(message.relay_status_label());
    info.upnpAvailable = message.upnp_available();
    info.upnpMapped = message.upnp_mapped();
    info.upnpExternalAddress = QString::fromStdString(message.upnp_external_address());
    info.reachability = reachabilityInfoOf(message.reachability());
    info.listenAddresses = wireTextList(message.listen_addresses());
    info.observedAddresses = wireTextList(message.observed_addresses());
    info.p2pPeerCount = message.p2p_peer_count();
    info.lanPeerCount = message.lan_peer_count();
    return info;
}

} // namespace tolvane
