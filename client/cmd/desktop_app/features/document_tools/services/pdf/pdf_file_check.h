#pragma once

// The check a PDF page makes on each file the user adds, picked or dropped, before it takes it: a
// file that is not a PDF, whatever its name, is refused there with the tables' words, shown as a
// warning, and never becomes the page's input. The library's own words go to the log.
//
//   const PdfFileCheck checked = co_await checkPdfPages(path);      // split, extract, merge
//   if (checked.refusal) { feedback_.warning(*checked.refusal); co_return; }

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

struct PdfFileCheck {
    std::optional<QString> refusal;  // why the page does not take the file; none: it does
    int pageCount = 0;               // read by checkPdfPages only
    qint64 size = 0;
};

// For the pages the local engine works on: a PDF it opens, with its pages and size.
QCoro::Task<PdfFileCheck> checkPdfPages(QString path);
// For the pages that hand the file to the node agent: a PDF at all, with a password or without.
// Only its first kilobyte is read, where a PDF names itself, so the file's size costs nothing.
QCoro::Task<PdfFileCheck> checkPdfFile(QString path);
PdfFileCheck checkPdfFileNow(const QString& path);
// The check of a one-file tool that takes `extensions`, as the page calls it on a file picked or
// dropped: a file it takes as a PDF (named .pdf, or any file when it takes PDFs alone) is refused
// as checkPdfFile refuses it; another file passes.
//
//   tool.check = pdfInputCheck(tool.extensions);
std::function<QCoro::Task<std::optional<QString>>(QString path)> pdfInputCheck(QStringList extensions);

}  // namespace tolvane
