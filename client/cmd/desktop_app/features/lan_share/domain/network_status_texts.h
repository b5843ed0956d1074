#pragma once

// The node's reachability in the chosen language, worded from the node agent's codes; the node
// agent's own label stands in only for a code this app does not know.
//
//   row->setText(natTypeText(status) + " · " + relayStatusText(status));

#include "features/lan_share/domain/network_status_info.h"
#include "features/lan_share/domain/p2p_status.h"

#include <QString>

namespace tolvane {

QString natTypeText(const NetworkStatusInfo& status);
QString relayStatusText(const NetworkStatusInfo& status);
QString relayStatusText(const P2PStatus& status);

} // namespace tolvane
