#pragma once

// The PDF manipulation engine: one document opened from bytes in its own qpdf instance, never
// with a password. Every qpdf failure (damaged, encrypted, not a PDF) comes out as PdfEngineError,
// so callers catch one type; so does a missing engine module (qpdf lives in
// libtolvane_pdf_engine.so, loaded on the first document). The error carries the app's words for
// a screen; qpdf's own message, English in every language, is its message for the log. Blocking:
// use it on a worker.
//
//   QpdfDocument source(bytes);
//   const QByteArray part = source.writePages({0, 1, 2});

#include "core/utils/app_errors.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tolvane {

class PdfEngineError : public AppError {
public:
    // A failure the app words itself (a text of tr()), shown and logged as it is.
    explicit PdfEngineError(const QString& message) : AppError(message) {}
    // qpdf's `libraryMessage` for the log, `shown` for a screen.
    PdfEngineError(const QString& libraryMessage, ErrorShownText shown) : AppError(libraryMessage, std::move(shown)) {}
};

// A page's visible box in points and its /Rotate in degrees (0, 90, 180 or 270).
struct PdfPageGeometry {
    double width = 0;
    double height = 0;
    int rotation = 0;
};

// One merge source: a document and the 0-based pages taken from it, in order.
struct PdfPageSelection {
    const class QpdfDocument* document = nullptr;
    std::vector<int> indices;
};

struct PdfConcatenation;

class QpdfDocument {
public:
    // Throws PdfEngineError when qpdf cannot open the bytes without a password. `name` is what
    // the errors call the document: the file's name, so that the user knows which one failed.
    explicit QpdfDocument(QByteArray bytes, const QString& name = QStringLiteral("document.pdf"));
    ~QpdfDocument();
    QpdfDocument(const QpdfDocument&) = delete;
    QpdfDocument& operator=(const QpdfDocument&) = delete;

    int pageCount() const;
    PdfPageGeometry pageGeometry(int index) const;

    // A new document of these pages in this order; a repeated index repeats the page.
    QByteArray writePages(const std::vector<int>& indices) const;
    // Turns every page of this document by `degrees` more and writes it.
    QByteArray rotateAndWrite(int degrees);
    // The pages of every selection, one after another.
    static QByteArray concatenate(const std::vector<PdfPageSelection>& selections);
    // The same, with the document the engine built for the bytes, if it built one (see
    // PdfEngineTable::concatenate), still open beside them: closing a document of thousands of
    // pages takes a while, which a caller can spend after its wait has ended.
    static PdfConcatenation concatenateKeepingOpen(const std::vector<PdfPageSelection>& selections);

    // How many documents are open in this process now.
    static int openDocuments();

    // The module's document, for the module's page renderer (PdfEngineTable::openRenderer), which
    // hangs its pages straight under the root of its page tree.
    void* engineHandle() { return handle_; }

private:
    QpdfDocument(void* handle, const QString& name);

    QString name_;
    void* handle_ = nullptr;  // the module's document, which keeps the bytes qpdf reads lazily
};

struct PdfConcatenation {
    QByteArray bytes;
    std::unique_ptr<QpdfDocument> document;  // null when the bytes were written straight from the sources
};

}  // namespace tolvane
