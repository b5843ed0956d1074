/*
 * Passes the download request on to the transfer service, waits for the job to be created and
 * returns only its id; a failure reaches the caller as an exception.
 */
#include "features/lan_share/state/lan_download_actions.h"

namespace tolvane {

QCoro::Task<QString> LanDownloadActions::startDownload(QString outputDir, QString peerId, QString displayName,
    bool isDirectory, QString path, QString shareId) const
{
    auto pending = service_->createDownloadJob(std::move(outputDir), std::move(peerId), std::move(displayName),
        isDirectory, std::move(path), std::move(shareId));
    const DownloadJobResult result = co_await std::move(pending);
    co_return result.jobId;
}

} // namespace tolvane
