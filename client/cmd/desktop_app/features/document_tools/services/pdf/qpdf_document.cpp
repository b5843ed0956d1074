/*
 * Keeps documents that live inside the loaded PDF engine as C++ objects and turns the engine's
 * error strings into PdfEngineError. Operations pass handle_ through the table from pdfEngine(),
 * with checked() deciding between a result and a throw. Page writing and merging share one path
 * that ends in concatenateKeepingOpen, while rotation has its own engine call. A process-wide
 * counter follows each handle from constructor to destructor.
 */
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "features/document_tools/services/pdf/pdf_engine_loader.h"

#include <atomic>

namespace tolvane {

namespace {

ErrorShownText namedText(const char* key, const char* fallback, const QString& name)
{
    return {QString::fromLatin1(key), QString::fromUtf8(fallback), {{QStringLiteral("name"), name}}};
}

// Pages that qpdf cannot read out of an open document: the file is damaged where it matters.
ErrorShownText unreadableText(const QString& name)
{
    return namedText("document_tools.result.not_a_pdf", "{name} 不是可读取的 PDF 文件，或文件已损坏", name);
}

ErrorShownText writeFailedText()
{
    return {QStringLiteral("document_tools.result.engine_write_failed"), QStringLiteral("无法写出这些 PDF 页面"), {}};
}

// The engine's answer, or PdfEngineError with its message for the log and `shown` for a screen.
template <class Call>
auto checked(const ErrorShownText& shown, Call call)
{
    // The error text alone decides: a call that leaves one throws even if it also returned a
    // result. The call must return some value, because `result` cannot be void.
    QString error;
    auto result = call(error);
    if (!error.isEmpty()) {
        throw PdfEngineError(error, shown);
    }
    return result;
}

// Atomic so that documents opened and closed on different threads still count correctly.
std::atomic<int> openCount{0};

}  // namespace

QpdfDocument::QpdfDocument(QByteArray bytes, const QString& name) : name_(name)
{
    const PdfEngineTable& engine = pdfEngine();
    QString error;
    PdfOpenRefusal refusal = PdfOpenRefusal::none;
    handle_ = engine.openDocument(bytes, name, error, refusal);
    if (handle_) {
        ++openCount;
        return;
    }
    // A throw from here on skips the destructor, so the null handle is never closed and the
    // counter, not yet raised, stays balanced.
    if (refusal == PdfOpenRefusal::needsPassword) {
        throw PdfEngineError(error, namedText("document_tools.result.pdf_locked", "{name} 有密码保护，无法打开", name));
    }
    throw PdfEngineError(error.isEmpty() ? QStringLiteral("PDF engine gave no reason") : error, unreadableText(name));
}

// Takes ownership of a handle that is already open; the destructor closes it, so nobody else may.
QpdfDocument::QpdfDocument(void* handle, const QString& name) : name_(name), handle_(handle)
{
    ++openCount;
}

QpdfDocument::~QpdfDocument()
{
    // A document exists only once the engine has loaded.
    pdfEngine().closeDocument(handle_);
    --openCount;
}

int QpdfDocument::openDocuments()
{
    return openCount.load();
}

int QpdfDocument::pageCount() const
{
    return checked(unreadableText(name_), [this](QString& error) { return pdfEngine().pageCount(handle_, error); });
}

PdfPageGeometry QpdfDocument::pageGeometry(int index) const
{
    PdfPageGeometry geometry;
    checked(unreadableText(name_),
            [&](QString& error) { return pdfEngine().pageGeometry(handle_, index, geometry, error); });
    return geometry;
}

QByteArray QpdfDocument::writePages(const std::vector<int>& indices) const
{
    // Merging with a single source: {2, 0} writes the third page, then the first.
    return concatenate({PdfPageSelection{this, indices}});
}

QByteArray QpdfDocument::rotateAndWrite(int degrees)
{
    QByteArray written;
    checked(writeFailedText(), [&](QString& error) { return pdfEngine().rotateAndWrite(handle_, degrees, written, error); });
    return written;
}

QByteArray QpdfDocument::concatenate(const std::vector<PdfPageSelection>& selections)
{
    // The temporary result dies here, so a document the engine kept open is closed before the
    // caller gets its bytes.
    return concatenateKeepingOpen(selections).bytes;
}

PdfConcatenation QpdfDocument::concatenateKeepingOpen(const std::vector<PdfPageSelection>& selections)
{
    std::vector<PdfHandleSelection> handles;
    handles.reserve(selections.size());
    for (const PdfPageSelection& selection : selections) {
        // Handles are borrowed for the call: each selection must point at a document that stays
        // alive until it returns.
        handles.emplace_back(selection.document->handle_, selection.indices);
    }
    PdfConcatenation written;
    void* keptOpen = nullptr;
    checked(writeFailedText(),
            [&](QString& error) { return pdfEngine().concatenate(handles, written.bytes, keptOpen, error); });
    if (keptOpen) {
        // std::make_unique cannot reach the private constructor, hence the plain new.
        written.document.reset(new QpdfDocument(keptOpen, QStringLiteral("merged.pdf")));
    }
    return written;
}

}  // namespace tolvane
