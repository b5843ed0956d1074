#pragma once

// Host parts of the addresses the node agent reports for peers and for this machine.
//
//   hostFromAddress("192.168.1.20:50051")        // "192.168.1.20"; "[fe80::1]:7000" gives "fe80::1"
//   hostFromLanAddress("/dns4/box.lan/tcp/1")    // "box.lan" (also URLs and multiaddresses)

#include <QString>

namespace tolvane {

// A peer's address: the text inside brackets, else the part before a single colon; a bare host or
// an IPv6 address without brackets comes back trimmed and unchanged.
QString hostFromAddress(const QString& address);

// One of this machine's addresses in any notation the node agent uses (host, host and port,
// bracketed IPv6, URL, multiaddress path): its host, or "".
QString hostFromLanAddress(const QString& address);

namespace lan_address_detail {
bool isPrivateIpv4(const QString& host);
bool isUsableHost(const QString& host);
// 0 private IPv4, 1 unique-local or link-local IPv6, 2 anything else.
int hostRank(const QString& host);
} // namespace lan_address_detail

} // namespace tolvane
