#pragma once

// What the connection status dialog lists for the facts of one fetch: the node agent, LAN
// discovery and, only with a network status, NAT / relay and UPnP. Each row carries its glyph and
// the status colour it is drawn in, so the choice can be checked without painting.
//
//   for (const NetworkStatusRow& row : networkStatusRows(summary)) column->addWidget(rowWidget(row));

#include "features/lan_share/domain/network_status_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// What the dialog reads of the node-agent connection at the moment of a fetch.
struct NodeAgentLinkFacts {
    bool connected = false;
    QString address;     // host:port
    bool hasChannel = false;
};

struct NetworkStatusSummary {
    NodeAgentLinkFacts link;
    bool discoveryAvailable = false;
    int onlinePeers = 0;
    int allPeers = 0;
    std::optional<NetworkStatusInfo> status;
};

enum class NetworkStatusTone { success, warning, error, muted };

struct NetworkStatusRow {
    QString key;     // automation key of the row
    QString glyph;
    NetworkStatusTone tone = NetworkStatusTone::muted;
    QString title;
    QString line;
    bool dividerBefore = false;
};

QList<NetworkStatusRow> networkStatusRows(const NetworkStatusSummary& summary);

} // namespace tolvane
