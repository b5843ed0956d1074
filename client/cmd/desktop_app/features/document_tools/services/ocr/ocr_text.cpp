/*
 * Folds a stream of OCR events into one result by feeding each event to a collector until the
 * collector decides or the stream ends. Page texts are gathered under 1-based numbers, and the
 * completion event is stored to be checked against them at the end. A failure stops the run at
 * once, while success can come only from finish, after the last event.
 */
#include "features/document_tools/services/ocr/ocr_text.h"

#include "core/services/error_record.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace doc = brivanta::facade::document;

PDFOCRTextResult PDFOCRTextResult::failed(std::optional<QString> message)
{
    PDFOCRTextResult result;
    result.message = std::move(message);
    return result;
}

PdfOcrTextCollector::PdfOcrTextCollector(std::function<void(double)> onProgress) : onProgress_(std::move(onProgress)) {}

std::optional<PDFOCRTextResult> PdfOcrTextCollector::feed(const doc::PDFOCREvent& event)
{
    // Nothing may follow the completion, not even a second one, so this test precedes the others.
    if (completion_) {
        return PDFOCRTextResult::failed();
    }
    // Tested before the bare error type, since only the record supplies a message to pass on.
    if (event.has_error() && isFailure(event.error())) {
        return PDFOCRTextResult::failed(safePublicMessage(event.error()));
    }
    if (event.type() == doc::PDF_OCR_EVENT_TYPE_ERROR) {
        return PDFOCRTextResult::failed();
    }
    const double progress = event.progress();
    // NaN, infinite, zero or negative progress is not reported, and 1.2 is passed on as 1.0.
    if (std::isfinite(progress) && progress > 0 && onProgress_) {
        onProgress_(std::min(progress, 1.0));
    }
    if (event.type() == doc::PDF_OCR_EVENT_TYPE_PAGE_COMPLETED) {
        const qint64 page = qint64(event.page_index()) + 1;
        if (event.page_index() < 0 || pages_.contains(int(page))) {
            return PDFOCRTextResult::failed();
        }
        pages_.insert(int(page), QString::fromStdString(event.page_text()).trimmed());
    } else if (event.type() == doc::PDF_OCR_EVENT_TYPE_COMPLETED) {
        // Equal counts do not prove that the right pages came: pages 1, 2 and 5 pass here for a
        // total of 3, and finish then fails on the missing page 3.
        if (!event.success() || event.total_pages() < 1 || event.completed_pages() != event.total_pages()
            || pages_.size() != event.total_pages()) {
            return PDFOCRTextResult::failed();
        }
        completion_ = event;
    }
    return std::nullopt;
}

PDFOCRTextResult PdfOcrTextCollector::finish() const
{
    if (!completion_) {
        return PDFOCRTextResult::failed();
    }
    PDFOCRTextResult result;
    QStringList nonEmpty;
    for (int page = 1; page <= completion_->total_pages(); ++page) {
        const auto found = pages_.constFind(page);
        if (found == pages_.constEnd()) {
            return PDFOCRTextResult::failed();
        }
        result.pageTexts.insert(page, *found);
        if (!found->isEmpty()) {
            nonEmpty.append(*found);
        }
    }
    const QString sent = QString::fromStdString(completion_->text());
    // Text sent with the completion is kept untrimmed. If it is blank, the page texts replace it
    // in page order, so "A", "" and "B" become two lines without a gap.
    result.text = sent.trimmed().isEmpty() ? nonEmpty.join(QLatin1Char('\n')) : sent;
    result.completed = true;
    return result;
}

QCoro::Task<PDFOCRTextResult> collectPDFOCRText(std::function<QCoro::Task<std::optional<doc::PDFOCREvent>>()> next,
                                                std::function<void(double)> onProgress)
{
    PdfOcrTextCollector collector(std::move(onProgress));
    while (true) {
        auto reading = next();
        const std::optional<doc::PDFOCREvent> event = co_await std::move(reading);
        if (!event) {
            co_return collector.finish();
        }
        if (std::optional<PDFOCRTextResult> decided = collector.feed(*event)) {
            co_return *decided;
        }
    }
}

}  // namespace tolvane
