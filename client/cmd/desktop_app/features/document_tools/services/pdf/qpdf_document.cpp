#include "features/document_tools/services/pdf/qpdf_document.h"

#include "features/document_tools/services/pdf/pdf_engine_loader.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// The engine's answer, or PdfEngineError with its message.
template <class Call>
auto checked(Call call)
{
    QString error;
    auto result = call(error);
    if (!error.isEmpty()) {
        throw PdfEngineError(error);
    }
    return result;
}

}  // namespace

PdfEngineError::PdfEngineError(const QString& message) : std::runtime_error(message.toStdString()) {}

QpdfDocument::QpdfDocument(QByteArray bytes, const QString& name)
{
    const PdfEngineTable& engine = pdfEngine();
    handle_ = checked([&](QString& error) { return engine.openDocument(bytes, name, error); });
    if (!handle_) {
        throw PdfEngineError(
            tr(QStringLiteral("document_tools.result.engine_unknown_failure"), QStringLiteral("PDF 引擎未知错误")));
    }
}

QpdfDocument::~QpdfDocument()
{
    // A document exists only once the engine has loaded.
    pdfEngine().closeDocument(handle_);
}

int QpdfDocument::pageCount() const
{
    return checked([this](QString& error) { return pdfEngine().pageCount(handle_, error); });
}

PdfPageGeometry QpdfDocument::pageGeometry(int index) const
{
    PdfPageGeometry geometry;
    checked([&](QString& error) { return pdfEngine().pageGeometry(handle_, index, geometry, error); });
    return geometry;
}

QByteArray QpdfDocument::writePages(const std::vector<int>& indices) const
{
    return concatenate({PdfPageSelection{this, indices}});
}

QByteArray QpdfDocument::rotateAndWrite(int degrees)
{
    QByteArray written;
    checked([&](QString& error) { return pdfEngine().rotateAndWrite(handle_, degrees, written, error); });
    return written;
}

QByteArray QpdfDocument::concatenate(const std::vector<PdfPageSelection>& selections)
{
    std::vector<PdfHandleSelection> handles;
    handles.reserve(selections.size());
    for (const PdfPageSelection& selection : selections) {
        handles.emplace_back(selection.document->handle_, selection.indices);
    }
    QByteArray written;
    checked([&](QString& error) { return pdfEngine().concatenate(handles, written, error); });
    return written;
}

}  // namespace tolvane
