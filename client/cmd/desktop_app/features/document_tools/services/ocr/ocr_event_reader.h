#pragma once

// The OCR stream read one event at a time: events wait in order until asked for; the end of the
// stream is "none", a failed call raises its public failure (logged once). Cancelling cancels
// the call and ends a waiting read as if the stream had ended.
//
//   auto reader = PdfOcrEventReader::open(service, input, mode, spaceId, vlmId);
//   while (auto event = co_await reader->next()) { ... }

#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

namespace tolvane {

class PdfOcrEventReader : public QObject {
    Q_OBJECT
public:
    // Throws ChannelNotInitializedError without a channel.
    static std::shared_ptr<PdfOcrEventReader> open(DocumentAdvancedGrpcService& service, QString inputFile,
                                                   brivanta::facade::document::PDFOCRMode mode, QString spaceId,
                                                   QString vlmProviderId);

    QCoro::Task<std::optional<brivanta::facade::document::PDFOCREvent>> next();
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    struct Arrival;
    explicit PdfOcrEventReader(DocumentAdvancedGrpcService& service) : service_(service) {}
    // Resumes a waiting read from the event loop, never inside a stream callback.
    void wake();

    DocumentAdvancedGrpcService& service_;
    DocumentAdvancedGrpcService::OcrStream stream_;
    std::deque<brivanta::facade::document::PDFOCREvent> events_;
    bool ended_ = false;
    bool cancelled_ = false;
    std::optional<GrpcPublicFailure> failure_;
    std::coroutine_handle<> waiting_;
};

}  // namespace tolvane
