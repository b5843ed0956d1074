#pragma once

// A download's progress reports as a stream that opens only when listened to. Its failures arrive
// as `onError`; a node-side failure is a FAILED report instead. Destroying the stream cancels it,
// unless it was released: then the transfer runs to its end with nobody listening.
//
//   stream_ = service.downloadLAN(path, file, messageId, threadId, transferId);
//   stream_->listen({.onProgress = ..., .onError = ..., .onDone = ...});
//   P2PFileDownloadStream::release(std::move(stream_));   // the view goes; the download goes on

#include "features/conversation_tools/reference_files/service/p2p_file_download_progress.h"

#include <exception>
#include <functional>
#include <memory>

namespace tolvane {

class P2PFileDownloadStream {
public:
    struct Handlers {
        std::function<void(const P2PFileDownloadProgress&)> onProgress;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
    };
    // Opens the transfer and answers how to cancel it. A throw becomes the stream's error.
    using Opener = std::function<std::function<void()>(Handlers handlers)>;

    explicit P2PFileDownloadStream(Opener open) : open_(std::move(open)) {}
    ~P2PFileDownloadStream();

    P2PFileDownloadStream(const P2PFileDownloadStream&) = delete;
    P2PFileDownloadStream& operator=(const P2PFileDownloadStream&) = delete;

    // A stream that fails with `error` once listened to.
    static std::unique_ptr<P2PFileDownloadStream> failing(std::exception_ptr error);
    static void release(std::unique_ptr<P2PFileDownloadStream> stream);

    // Only the first call opens; the stream cancels itself after its first error.
    void listen(Handlers handlers);
    void cancel();
    bool isEnded() const { return ended_; }

private:
    void end();

    Opener open_;
    std::function<void()> cancel_;
    bool listened_ = false;
    bool ended_ = false;
    bool released_ = false;
};

} // namespace tolvane
