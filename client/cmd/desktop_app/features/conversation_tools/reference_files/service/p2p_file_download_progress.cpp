/*
 * Turns the events of two different download calls, one from the peer file service and one from
 * the chat thread's LAN download, into a single progress value. Both factories start from a
 * default record, fill in what their event carries and share one helper for the failure text.
 * Nothing is kept between events, so each report stands alone.
 */
#include "features/conversation_tools/reference_files/service/p2p_file_download_progress.h"

#include "core/services/common_public_failure.h"

#include <algorithm>

namespace tolvane {

namespace {

// `hasError` has to come from the event's has_error(): protobuf returns a default message for an
// unset error, so the message alone can't tell success from failure.
QString failureText(bool hasError, const brivanta::client::common::Error& error)
{
    return hasError ? commonPublicFailureFromError(&error).safeFallbackMessage() : QString();
}

} // namespace

P2PFileDownloadProgress P2PFileDownloadProgress::fromEvent(const lan::P2PFileDownloadEvent& event)
{
    P2PFileDownloadProgress progress;
    progress.phase = event.phase();
    progress.downloadedBytes = event.downloaded_bytes();
    progress.totalBytes = event.total_bytes();
    progress.destinationPath = QString::fromStdString(event.destination_path());
    if (event.has_billing())
        progress.billing = event.billing();
    progress.retryable = event.retryable();
    progress.failureMessage = failureText(event.has_error(), event.error());
    for (const auto& peer : event.reportable_provider_peer_ids())
        progress.reportableProviderPeerIds.append(QString::fromStdString(peer));
    if (event.has_approval_request())
        progress.approvalRequest = event.approval_request();
    return progress;
}

P2PFileDownloadProgress P2PFileDownloadProgress::fromLanEvent(
    const brivanta::facade::llm::ThreadReferenceFileDownloadEvent& event, const QString& destinationPath)
{
    namespace llm = brivanta::facade::llm;
    P2PFileDownloadProgress progress;
    switch (event.phase()) {
    case llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING:
        progress.phase = lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING;
        break;
    case llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_COMPLETED:
        progress.phase = lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED;
        break;
    default:
        progress.phase = lan::P2P_FILE_DOWNLOAD_PHASE_FAILED;
        break;
    }
    progress.downloadedBytes = event.downloaded_bytes();
    progress.totalBytes = event.size_bytes();
    progress.destinationPath = destinationPath;
    progress.retryable = event.retryable();
    progress.failureMessage = failureText(event.has_error(), event.error());
    return progress;
}

std::optional<double> P2PFileDownloadProgress::fraction() const
{
    if (totalBytes < 1)
        return std::nullopt;
    // Casting before dividing keeps the fraction: 50 of 200 bytes gives 0.25, where integer
    // division would give 0. The clamp holds a count past the total, such as 250 of 200, at 1.0.
    return std::clamp(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes), 0.0, 1.0);
}

} // namespace tolvane
