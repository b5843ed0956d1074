#include "features/document_tools/services/pdf/qpdf_document.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>

namespace tolvane {

namespace {

// Runs a qpdf step and turns whatever it throws into PdfEngineError.
template <class Step>
auto guarded(Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const PdfEngineError&) {
        throw;
    } catch (const std::exception& error) {
        throw PdfEngineError(QString::fromStdString(error.what()));
    } catch (...) {
        throw PdfEngineError(QStringLiteral("PDF 引擎未知错误"));
    }
}

QByteArray serialise(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

std::unique_ptr<QPDF> emptyDocument()
{
    auto out = std::make_unique<QPDF>();
    out->setSuppressWarnings(true);
    out->emptyPDF();
    return out;
}

// Adds `page` of another document to `out`; a page already added once goes in again as a copy,
// since one page object cannot sit twice in a page tree.
using UsedPages = std::map<std::pair<const void*, QPDFObjGen>, int>;

void addForeignPage(QPDF& out, QPDFPageDocumentHelper& pages, const void* source, QPDFObjectHandle page,
                    UsedPages& used)
{
    if (used[{source, page.getObjGen()}]++ == 0) {
        pages.addPage(QPDFPageObjectHelper(page), false);
        return;
    }
    QPDFObjectHandle copied = out.copyForeignObject(page);
    pages.addPage(QPDFPageObjectHelper(out.makeIndirectObject(copied.shallowCopy())), false);
}

}  // namespace

PdfEngineError::PdfEngineError(const QString& message) : std::runtime_error(message.toStdString()) {}

QpdfDocument::QpdfDocument(QByteArray bytes) : bytes_(std::move(bytes))
{
    guarded([this] {
        pdf_ = std::make_unique<QPDF>();
        pdf_->setSuppressWarnings(true);
        pdf_->processMemoryFile("input.pdf", bytes_.constData(), std::size_t(bytes_.size()));
        // Pages then carry the /Rotate and boxes they inherit, also once copied elsewhere.
        pdf_->pushInheritedAttributesToPage();
        return 0;
    });
}

QpdfDocument::~QpdfDocument() = default;

int QpdfDocument::pageCount() const
{
    return guarded([this] { return int(pdf_->getAllPages().size()); });
}

PdfPageGeometry QpdfDocument::pageGeometry(int index) const
{
    return guarded([this, index] {
        const std::vector<QPDFObjectHandle>& pages = pdf_->getAllPages();
        if (index < 0 || index >= int(pages.size())) {
            throw PdfEngineError(QStringLiteral("页面索引 %1 超出范围").arg(index));
        }
        QPDFPageObjectHelper page(pages[std::size_t(index)]);
        QPDFObjectHandle box = page.getCropBox();
        if (!box.isRectangle()) {
            box = page.getMediaBox();
        }
        PdfPageGeometry geometry;
        if (box.isRectangle()) {
            const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
            geometry.width = std::abs(r.urx - r.llx);
            geometry.height = std::abs(r.ury - r.lly);
        }
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger()) {
            geometry.rotation = int(((rotate.getIntValue() % 360) + 360) % 360);
        }
        return geometry;
    });
}

QByteArray QpdfDocument::writePages(const std::vector<int>& indices) const
{
    return concatenate({PdfPageSelection{this, indices}});
}

QByteArray QpdfDocument::rotateAndWrite(int degrees)
{
    return guarded([this, degrees] {
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*pdf_).getAllPages()) {
            page.rotatePage(degrees, true);
        }
        return serialise(*pdf_);
    });
}

QByteArray QpdfDocument::concatenate(const std::vector<PdfPageSelection>& selections)
{
    return guarded([&selections] {
        std::unique_ptr<QPDF> out = emptyDocument();
        QPDFPageDocumentHelper pages(*out);
        UsedPages used;
        for (const PdfPageSelection& selection : selections) {
            const std::vector<QPDFObjectHandle>& sourcePages = selection.document->pdf_->getAllPages();
            for (const int index : selection.indices) {
                if (index < 0 || index >= int(sourcePages.size())) {
                    throw PdfEngineError(QStringLiteral("页面索引 %1 超出范围").arg(index));
                }
                addForeignPage(*out, pages, selection.document, sourcePages[std::size_t(index)], used);
            }
        }
        return serialise(*out);
    });
}

}  // namespace tolvane
