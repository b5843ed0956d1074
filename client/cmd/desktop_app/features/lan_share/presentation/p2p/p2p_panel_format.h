#pragma once

// What the P2P and DHT panels write and decide, apart from their widgets: byte counts and times,
// the node's badge and relay colour, and per space the one-line summary, the capability badges
// and the diagnostic lines.
//
//   p2pFormatBytes(1048575);            // "1024.0 KB"
//   dhtSummary(space);                  // "节点运行中，策略已实际生效"

#include "features/lan_share/domain/p2p_status.h"

#include <QList>
#include <QString>

namespace tolvane {

enum class StatusTone { success, error, neutral };

QString p2pFormatBytes(qint64 bytes);
// Unix seconds as local "2025-03-07 09:05", "未知" at 0 or less.
QString p2pFormatUnix(qint64 seconds);

struct P2PBadge {
    QString text;
    bool connected = false;
};
P2PBadge p2pStatusBadge(const P2PStatus& status);
StatusTone p2pRelayTone(const P2PStatus& status);

bool dhtSpaceHealthy(const DHTSpaceOperationalStatus& space);
QString dhtSummary(const DHTSpaceOperationalStatus& space);
QString dhtRefreshDescription(const DHTSpaceOperationalStatus& space);

struct DhtCapabilityState {
    QString word;
    StatusTone tone = StatusTone::neutral;
};
DhtCapabilityState dhtCapabilityState(bool allowed, bool effective);

struct DhtDiagnosticLine {
    QString label;
    QString value;
    bool error = false;
};
QList<DhtDiagnosticLine> dhtDiagnosticLines(const DHTSpaceOperationalStatus& space);

} // namespace tolvane
