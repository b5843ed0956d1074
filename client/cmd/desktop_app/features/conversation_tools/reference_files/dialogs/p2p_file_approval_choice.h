#pragma once

#include "brivanta/facade/lan_share/p2p_file_download.pb.h"

namespace tolvane {

// The user's answer to a transfer stopped for approval. Closing the dialog without a choice is a
// refusal.
struct P2PFileApprovalChoice {
    brivanta::facade::lan_share::P2PFileDownloadApprovalDecision decision =
        brivanta::facade::lan_share::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_DENIED;
    bool locationRiskAcknowledged = false;

    static P2PFileApprovalChoice refusal() { return {}; }
};

} // namespace tolvane
