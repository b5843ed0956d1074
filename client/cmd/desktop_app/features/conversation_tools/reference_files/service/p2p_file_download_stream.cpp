/*
 * Opens one download at most once and lets its listener hear a single ending, an error or a
 * finish. listen() wraps the caller's handlers and passes them to the opener, whose result is kept
 * as the way to cancel. Both endings go through end(), which cancels the call and, for a stream
 * given to release(), queues its deletion.
 */
#include "features/conversation_tools/reference_files/service/p2p_file_download_stream.h"

#include <QCoreApplication>
#include <QTimer>

#include <set>

namespace tolvane {

namespace {

// Released streams, freed on the event loop once they end (never from inside their own handler).
std::set<P2PFileDownloadStream*>& releasedStreams()
{
    static std::set<P2PFileDownloadStream*> streams;
    return streams;
}

void freeLater(P2PFileDownloadStream* stream)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [stream] {
        // Erasing first means the stream is deleted once, even if this was queued twice.
        if (releasedStreams().erase(stream) > 0)
            delete stream;
    });
}

} // namespace

P2PFileDownloadStream::~P2PFileDownloadStream()
{
    cancel();
}

std::unique_ptr<P2PFileDownloadStream> P2PFileDownloadStream::failing(std::exception_ptr error)
{
    return std::make_unique<P2PFileDownloadStream>([error](Handlers) -> std::function<void()> {
        std::rethrow_exception(error);
    });
}

void P2PFileDownloadStream::release(std::unique_ptr<P2PFileDownloadStream> stream)
{
    if (!stream)
        return;
    if (stream->ended_ || !stream->listened_)
        return;   // nothing left to run: destroying it here cancels nothing of value
    stream->released_ = true;
    releasedStreams().insert(stream.release());
}

void P2PFileDownloadStream::listen(Handlers handlers)
{
    if (listened_)
        return;
    listened_ = true;
    // The wrappers are set even where the caller's handler is empty, so an opener may call all
    // three without checking.
    Handlers wrapped;
    wrapped.onProgress = [this, report = handlers.onProgress](const P2PFileDownloadProgress& progress) {
        if (!ended_ && report)
            report(progress);
    };
    wrapped.onError = [this, report = handlers.onError](std::exception_ptr error) {
        if (ended_)
            return;
        end();
        if (report)
            report(error);
    };
    wrapped.onDone = [this, report = handlers.onDone] {
        if (ended_)
            return;
        end();
        if (report)
            report();
    };
    try {
        cancel_ = open_(wrapped);
    } catch (...) {
        // The error can therefore reach the caller's onError before listen() returns.
        wrapped.onError(std::current_exception());
    }
}

void P2PFileDownloadStream::cancel()
{
    // Set before the cancel runs, so that a report it triggers is dropped. Emptying cancel_ makes
    // a second call do nothing.
    ended_ = true;
    if (auto cancel = std::exchange(cancel_, {}))
        cancel();
}

void P2PFileDownloadStream::end()
{
    cancel();
    if (released_)
        freeLater(this);
}

} // namespace tolvane
