#pragma once

// The advice under the relay and NAT status: whether it applies (reachability not public, or the
// relay searching or switched off) and its tips in order (router UPnP, port mapping, searching,
// disabled, and private-only when nothing came before it).
//
//   if (relayAdviceApplies(status)) for (const RelayGuidanceTip& tip : relayGuidanceTips(status)) ...

#include "features/lan_share/domain/network_status_info.h"

#include <QList>
#include <QString>

namespace tolvane {

struct RelayGuidanceTip {
    QString glyph;
    QString title;
    QString description;
};

bool relayAdviceApplies(const NetworkStatusInfo& status);
QList<RelayGuidanceTip> relayGuidanceTips(const NetworkStatusInfo& status);

QString reachabilityLabel(ReachabilityInfo reachability);
QString upnpLabel(const NetworkStatusInfo& status);

} // namespace tolvane
