/*
 * Turns a callback-driven stream into reads that a coroutine can await. Stream handlers queue
 * events or record the end, then wake the reader; `next` drains the queue first and only then
 * reports the end or the failure. There is one slot for a waiting coroutine, so only one read may
 * be pending at a time.
 */
#include "features/document_tools/services/ocr/ocr_event_reader.h"

#include "features/document_tools/services/remote/document_advanced_log.h"

#include <QPointer>

namespace tolvane {

namespace doc = brivanta::facade::document;

struct PdfOcrEventReader::Arrival {
    PdfOcrEventReader* reader;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { reader->waiting_ = handle; }
    void await_resume() const noexcept {}
};

void PdfOcrEventReader::wake()
{
    // Emptying the slot first means two events arriving close together cannot resume the same
    // coroutine twice.
    if (const std::coroutine_handle<> waiting = std::exchange(waiting_, {})) {
        QMetaObject::invokeMethod(this, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
}

std::shared_ptr<PdfOcrEventReader> PdfOcrEventReader::open(DocumentAdvancedGrpcService& service, QString inputFile,
                                                           doc::PDFOCRMode mode, QString spaceId, QString vlmProviderId)
{
    std::shared_ptr<PdfOcrEventReader> reader(new PdfOcrEventReader(service));
    // The handlers hold a weak pointer, so the stream, which the reader owns, does not keep the
    // reader alive.
    QPointer<PdfOcrEventReader> weak(reader.get());
    StreamHandlers<doc::PDFOCREvent> handlers;
    handlers.onMessage = [weak](const doc::PDFOCREvent& event) {
        if (weak && !weak->cancelled_) {
            weak->events_.push_back(event);
            weak->wake();
        }
    };
    handlers.onFinished = [weak](const CallStatus& end) {
        if (!weak || weak->cancelled_) {
            return;
        }
        if (!end.ok()) {
            weak->failure_ = weak->service_.handleGrpcError(end.status);
            documentAdvancedLogger().e(QStringLiteral("PDF OCR 失败: ") + weak->failure_->safeFallbackMessage());
        }
        weak->ended_ = true;
        weak->wake();
    };
    reader->stream_ = service.streamPdfOCR(std::move(inputFile), mode, std::move(spaceId), std::move(vlmProviderId),
                                           std::move(handlers));
    return reader;
}

QCoro::Task<std::optional<doc::PDFOCREvent>> PdfOcrEventReader::next()
{
    QPointer<PdfOcrEventReader> self(this);
    // Checks again after each wake; `self` comes first because the reader may have been destroyed
    // during the wait.
    while (self && !cancelled_ && events_.empty() && !ended_) {
        co_await Arrival{this};
    }
    if (!self || cancelled_) {
        co_return std::nullopt;
    }
    if (!events_.empty()) {
        doc::PDFOCREvent event = std::move(events_.front());
        events_.pop_front();
        co_return event;
    }
    // Raised only after the queued events were handed out; it stays set, so later reads raise it
    // again.
    if (failure_) {
        throw *failure_;
    }
    co_return std::nullopt;
}

void PdfOcrEventReader::cancel()
{
    if (cancelled_) {
        return;
    }
    // Set before the stream is dropped, so callbacks arriving from then on are ignored.
    cancelled_ = true;
    events_.clear();
    stream_.reset();  // cancels the call
    wake();
}

}  // namespace tolvane
