#pragma once

// Asks which pages of one file to take: the file's name and page count, a field holding the range
// as it stands, and "Page range is invalid" below it when OK is pressed on a range the file does
// not have. OK goes through `take`, which checks the text against the file as it is then (the
// list may have changed while the dialog was open) and says whether it was taken; the dialog
// closes when it was, or on Cancel and Escape. Its parts are keyed `<key>_range_dialog`,
// `<key>_page_range_field`, `<key>_range_cancel` and `<key>_range_ok`.
//
//   askPageRange(window(), {.key = "pdf_merge", .fileName = file.name, .pageCount = 12, .range = "1-3"},
//                [self](const QString& text) { return self && self->applyRange(text); });

#include <QString>

#include <functional>

class QWidget;

namespace tolvane::document_tools {

struct PageRangeQuestion {
    QString key;
    QString fileName;
    int pageCount = 0;
    QString range;  // empty: every page
};

void askPageRange(QWidget* over, const PageRangeQuestion& question, std::function<bool(const QString& text)> take);

}  // namespace tolvane::document_tools
