/*
 * Turns the event stream of one download into progress reports with a single final outcome.
 * start() opens the stream, onEvent() maps each message, and onStreamEnded() supplies a failure if
 * the stream stops first; both end through finish(). The shared finished_ flag is the gate: once
 * it is set, late events and the end of the stream are ignored. Both handlers capture `this`, so
 * the stream must not outlive the object.
 */
#include "features/llm/data/threads/reference_file_download.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {

ReferenceFileDownload::~ReferenceFileDownload()
{
    cancel();
}

// An unspecified or unknown phase falls to the default and ends the download as failed, so it
// cannot look like a transfer still under way.
ReferenceFileDownloadState ReferenceFileDownload::stateOf(const llm::ThreadReferenceFileDownloadEvent& event)
{
    switch (event.phase()) {
    case llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING:
        return ReferenceFileDownloadState::transferring;
    case llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_COMPLETED:
        return ReferenceFileDownloadState::completed;
    default:
        return ReferenceFileDownloadState::failed;
    }
}

void ReferenceFileDownload::start(llm::DownloadThreadLANReferenceFileRequest request,
    std::function<void(const ReferenceFileDownloadProgress&)> onProgress)
{
    // Must come before finished_ is reset, because cancel() sets that flag to true as it drops any
    // earlier stream.
    cancel();
    finished_ = false;
    onProgress_ = std::move(onProgress);
    // Read before the request is moved into the call below; it stands in for events that carry no
    // path.
    destinationPath_ = QString::fromStdString(request.destination_path());
    StreamHandlers<llm::ThreadReferenceFileDownloadEvent> handlers;
    handlers.onMessage = [this](const llm::ThreadReferenceFileDownloadEvent& event) { onEvent(event); };
    handlers.onFinished = [this](const CallStatus& end) { onStreamEnded(end); };
    call_ = service_.downloadThreadLANReferenceFile(std::move(request), std::move(handlers));
}

void ReferenceFileDownload::cancel()
{
    // Set before the stream is dropped, so a handler that still runs meanwhile reports nothing.
    finished_ = true;
    call_.reset();
}

void ReferenceFileDownload::onEvent(const llm::ThreadReferenceFileDownloadEvent& event)
{
    if (finished_)
        return;
    ReferenceFileDownloadProgress progress;
    progress.state = stateOf(event);
    progress.downloadedBytes = event.downloaded_bytes();
    progress.sizeBytes = event.size_bytes();
    progress.destinationPath = event.destination_path().empty()
        ? destinationPath_ : QString::fromStdString(event.destination_path());
    progress.retryable = event.retryable();
    if (progress.state == ReferenceFileDownloadState::transferring) {
        // A copy: the owner may end the download from its report.
        if (auto report = onProgress_)
            report(progress);
        return;
    }
    // The event's error may be absent; a null pointer is passed then, and the report still carries
    // a failure.
    if (progress.state == ReferenceFileDownloadState::failed)
        progress.failure = std::make_exception_ptr(
            service_.handleCommonError(event.has_error() ? &event.error() : nullptr));
    finish(std::move(progress));
}

void ReferenceFileDownload::onStreamEnded(const CallStatus& end)
{
    if (finished_)
        return;
    ReferenceFileDownloadProgress progress;
    progress.state = ReferenceFileDownloadState::failed;
    progress.destinationPath = destinationPath_;
    // Reached only when no final event came, so even an OK status is a failure here, and retryable
    // keeps its default of false.
    if (end.ok()) {
        progress.failure = std::make_exception_ptr(LlmReplyError("download stream ended without its outcome"));
    } else {
        const auto code = end.status.error_code();
        // Only an unreachable service or an expired deadline is offered for retry; other status
        // codes are final.
        progress.retryable = code == grpc::StatusCode::UNAVAILABLE || code == grpc::StatusCode::DEADLINE_EXCEEDED;
        progress.failure = std::make_exception_ptr(service_.handleGrpcError(end.status));
    }
    finish(std::move(progress));
}

void ReferenceFileDownload::finish(ReferenceFileDownloadProgress progress)
{
    // Set before cancel(), so the stream end that cancelling may cause does not produce a second
    // report. The call is cancelled but not reset, since finish() runs inside one of its handlers.
    finished_ = true;
    // The outcome is known: whatever the stream still sends is of no use.
    if (call_)
        call_->cancel();
    // Kept as the last step: the owner may react by changing or ending this download, so no member
    // is used after the report.
    if (auto report = onProgress_)
        report(progress);
}

} // namespace tolvane
