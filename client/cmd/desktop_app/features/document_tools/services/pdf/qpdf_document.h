#pragma once

// The PDF manipulation engine: one document opened from bytes in its own qpdf instance, never
// with a password. Every qpdf failure (damaged, encrypted, not a PDF) comes out as PdfEngineError
// with qpdf's message, so callers catch one type; so does a missing engine module (qpdf lives in
// libtolvane_pdf_engine.so, loaded on the first document). Blocking: use it on a worker.
//
//   QpdfDocument source(bytes);
//   const QByteArray part = source.writePages({0, 1, 2});

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>
#include <vector>

namespace tolvane {

class PdfEngineError : public std::runtime_error {
public:
    explicit PdfEngineError(const QString& message);
    QString message() const { return QString::fromStdString(what()); }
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

class QpdfDocument {
public:
    // Throws PdfEngineError when qpdf cannot open the bytes without a password. `name` is what
    // the error calls the document: the file's name, so that the user knows which one failed.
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

    // The module's document, for the module's page renderer (PdfEngineTable::openRenderer), which
    // hangs its pages straight under the root of its page tree.
    void* engineHandle() { return handle_; }

private:
    void* handle_ = nullptr;  // the module's document, which keeps the bytes qpdf reads lazily
};

}  // namespace tolvane
