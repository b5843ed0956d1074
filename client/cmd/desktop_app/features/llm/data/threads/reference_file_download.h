#pragma once

// One download of a local-network file, read as progress reports: transferring while bytes
// arrive, then completed or failed. A failed report carries the public failure to show; a stream
// that ends without saying how the download ended counts as failed.
//
//   download_ = std::make_unique<ReferenceFileDownload>(ThreadGrpcService::instance());
//   download_->start(request, [this](const ReferenceFileDownloadProgress& p) { show(p); });

#include "features/llm/data/threads/thread_grpc_service.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

namespace tolvane {

enum class ReferenceFileDownloadState { transferring, completed, failed };

struct ReferenceFileDownloadProgress {
    ReferenceFileDownloadState state = ReferenceFileDownloadState::transferring;
    std::int64_t downloadedBytes = 0;
    std::int64_t sizeBytes = 0;
    QString destinationPath;
    bool retryable = false;
    // Set for a failed download: a PublicFailure, or LlmReplyError for a broken stream.
    std::exception_ptr failure;
};

class ReferenceFileDownload {
public:
    // `service` must outlive the download.
    explicit ReferenceFileDownload(const ThreadGrpcService& service) : service_(service) {}
    ~ReferenceFileDownload();

    ReferenceFileDownload(const ReferenceFileDownload&) = delete;
    ReferenceFileDownload& operator=(const ReferenceFileDownload&) = delete;

    // Every phase but transferring and completed reads as failed.
    static ReferenceFileDownloadState stateOf(const llm::ThreadReferenceFileDownloadEvent& event);

    // Reports each event until the download completes or fails; nothing after that, and nothing
    // once the download is cancelled or destroyed.
    void start(llm::DownloadThreadLANReferenceFileRequest request,
        std::function<void(const ReferenceFileDownloadProgress&)> onProgress);
    void cancel();
    bool isFinished() const { return finished_; }

private:
    void onEvent(const llm::ThreadReferenceFileDownloadEvent& event);
    void onStreamEnded(const CallStatus& end);
    void finish(ReferenceFileDownloadProgress progress);

    const ThreadGrpcService& service_;
    std::function<void(const ReferenceFileDownloadProgress&)> onProgress_;
    StreamCallPtr<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent> call_;
    QString destinationPath_;
    bool finished_ = false;
};

} // namespace tolvane
