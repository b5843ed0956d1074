/*
 * Declares the network status record, the enums it uses, and the functions that turn wire codes
 * into those enums and the enums into names.
 */
#pragma once

// The node's reachability as the node agent reports it; the labels are the node agent's own texts.

#include "brivanta/facade/lan_share/network_status.pb.h"

#include <QString>
#include <QStringList>

namespace tolvane {

// The order of the enumerators matters: toString indexes a name table by position, so a new one
// must be added at the same place in that table.
enum class NATTypeInfo { none, fullCone, restricted, portRestricted, symmetric, unknown };
enum class RelayStatusInfo { disabled, searching, connected, notNeeded, unknown };
enum class ReachabilityInfo { publicReachable, privateOnly, unknown };

// "NATTypeInfo.fullCone", "RelayStatusInfo.unknown", "ReachabilityInfo.privateOnly".
QString toString(NATTypeInfo value);
QString toString(RelayStatusInfo value);
QString toString(ReachabilityInfo value);

NATTypeInfo natTypeInfoOf(int value);
RelayStatusInfo relayStatusInfoOf(int value);
ReachabilityInfo reachabilityInfoOf(int value);

// A default-made record has its three codes at unknown, the same value an unrecognised code gets.
// Equality covers the labels too, so a reworded label alone makes two records differ.
struct NetworkStatusInfo {
    NATTypeInfo natType = NATTypeInfo::unknown;
    QString natTypeLabel;
    RelayStatusInfo relayStatus = RelayStatusInfo::unknown;
    QString relayStatusLabel;
    bool upnpAvailable = false;
    bool upnpMapped = false;
    QString upnpExternalAddress;
    ReachabilityInfo reachability = ReachabilityInfo::unknown;
    QStringList listenAddresses;
    QStringList observedAddresses;
    int p2pPeerCount = 0;
    int lanPeerCount = 0;

    static NetworkStatusInfo fromPb(const brivanta::facade::lan_share::NetworkStatusResponse& message);
    friend bool operator==(const NetworkStatusInfo&, const NetworkStatusInfo&) = default;
};

} // namespace tolvane
