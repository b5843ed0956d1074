#pragma once

// One progress report of a file download, from the local network or from peers: the phase, the
// bytes so far, and what the node agent attached (a billing notice, an approval request, the
// peers that can be reported once the file is here). A failed transfer arrives as a report in
// phase FAILED with its public message, not as a stream error.

#include "brivanta/facade/lan_share/p2p_file_download.pb.h"
#include "brivanta/facade/llm/reference_files.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

struct P2PFileDownloadProgress {
    lan::P2PFileDownloadPhase phase = lan::P2P_FILE_DOWNLOAD_PHASE_UNSPECIFIED;
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    QString destinationPath;
    std::optional<lan::P2PFileDownloadBillingNotice> billing;
    bool retryable = false;
    QString failureMessage;
    QStringList reportableProviderPeerIds;
    std::optional<lan::P2PFileDownloadApprovalRequest> approvalRequest;

    static P2PFileDownloadProgress fromEvent(const lan::P2PFileDownloadEvent& event);
    // A LAN download knows only transferring and completed; every other phase reads as failed.
    static P2PFileDownloadProgress fromLanEvent(const brivanta::facade::llm::ThreadReferenceFileDownloadEvent& event,
        const QString& destinationPath);

    // Between 0 and 1; none while the total is unknown.
    std::optional<double> fraction() const;
};

} // namespace tolvane
