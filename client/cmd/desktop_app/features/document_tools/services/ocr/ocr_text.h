#pragma once

// Turns the node agent's OCR events into the text of a whole document. Pages may arrive in any
// order; the run counts only when a completion event confirms every page exactly once. A broken
// run (an error, a repeated or missing page, a short or unconfirmed completion, an event after
// the completion) is a failure with the error record's safe message, or none.
//
//   PdfOcrTextCollector collector(onProgress);
//   for (event : events) if (auto decided = collector.feed(event)) return *decided;
//   return collector.finish();

#include "brivanta/facade/document/pdf_advanced.pb.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

struct PDFOCRTextResult {
    bool completed = false;
    QString text;                 // completed: the whole document
    QMap<int, QString> pageTexts;  // completed: every page 1..total, trimmed
    std::optional<QString> message;  // failed: a user-safe text, or none

    static PDFOCRTextResult failed(std::optional<QString> message = std::nullopt);
};

class PdfOcrTextCollector {
public:
    explicit PdfOcrTextCollector(std::function<void(double)> onProgress);

    // The result when this event decides it early; none while the run goes on.
    std::optional<PDFOCRTextResult> feed(const brivanta::facade::document::PDFOCREvent& event);
    // The result once the events have ended.
    PDFOCRTextResult finish() const;

private:
    std::function<void(double)> onProgress_;
    QMap<int, QString> pages_;
    std::optional<brivanta::facade::document::PDFOCREvent> completion_;
};

// Reads events from `next` (none: the events ended) until the result is known. An error raised
// by `next` propagates unchanged.
QCoro::Task<PDFOCRTextResult> collectPDFOCRText(
    std::function<QCoro::Task<std::optional<brivanta::facade::document::PDFOCREvent>>()> next,
    std::function<void(double)> onProgress);

}  // namespace tolvane
