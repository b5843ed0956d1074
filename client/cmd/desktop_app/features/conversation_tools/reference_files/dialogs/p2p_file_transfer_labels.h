#pragma once

// Labels of a peer transfer's facts, shared by the approval and lawful-use dialogs.

#include "brivanta/facade/lan_share/p2p_file_download.pb.h"

#include <QString>

namespace tolvane {

QString p2pRouteLabel(brivanta::facade::lan_share::TransferRouteKind kind);
// The country code itself, or a note that it cannot be established.
QString p2pLocationLabel(const std::string& countryCode);
QString p2pLawfulUseBasisLabel(brivanta::facade::lan_share::P2PFileLawfulUseBasis basis);

} // namespace tolvane
