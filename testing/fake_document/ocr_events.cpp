/*
 * Builds the OCR stream's events as plain protobuf values that a test can queue singly or take as
 * a whole sequence. The single builders fill only the fields of their own event type; run chains
 * them, so n pages give n + 2 events.
 */
#include "testing/fake_document/ocr_events.h"

namespace tolvane::test::ocrEvents {

doc::PDFOCREvent started(int totalPages)
{
    doc::PDFOCREvent event;
    event.set_type(doc::PDF_OCR_EVENT_TYPE_STARTED);
    event.set_total_pages(totalPages);
    event.set_message("started");
    return event;
}

doc::PDFOCREvent pageCompleted(int pageIndex, const std::string& text, int totalPages)
{
    doc::PDFOCREvent event;
    event.set_type(doc::PDF_OCR_EVENT_TYPE_PAGE_COMPLETED);
    event.set_page_index(pageIndex);
    event.set_page_text(text);
    event.set_total_pages(totalPages);
    event.set_completed_pages(pageIndex + 1);
    // Counts the page just finished: index 1 of 4 gives 2 / 4 = 0.5. A total of zero would divide
    // by zero, so it reports 0.
    event.set_progress(totalPages > 0 ? double(pageIndex + 1) / totalPages : 0.0);
    return event;
}

doc::PDFOCREvent completed(const std::vector<std::string>& pages)
{
    doc::PDFOCREvent event;
    event.set_type(doc::PDF_OCR_EVENT_TYPE_COMPLETED);
    event.set_success(true);
    event.set_total_pages(int(pages.size()));
    event.set_completed_pages(int(pages.size()));
    event.set_progress(1.0);
    std::string text;
    for (const std::string& page : pages) {
        // Tests the text gathered so far, not the page's position: {"", "a"} joins to "a", while
        // an empty page between "a" and "b" leaves four newlines between them.
        if (!text.empty()) {
            text += "\n\n";
        }
        text += page;
    }
    event.set_text(text);
    return event;
}

doc::PDFOCREvent failed(const std::string& message)
{
    doc::PDFOCREvent event;
    event.set_type(doc::PDF_OCR_EVENT_TYPE_ERROR);
    event.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    event.mutable_error()->set_message(message);
    return event;
}

std::vector<doc::PDFOCREvent> run(const std::vector<std::string>& pages)
{
    std::vector<doc::PDFOCREvent> events{started(int(pages.size()))};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        events.push_back(pageCompleted(int(i), pages[i], int(pages.size())));
    }
    events.push_back(completed(pages));
    return events;
}

}  // namespace tolvane::test::ocrEvents
