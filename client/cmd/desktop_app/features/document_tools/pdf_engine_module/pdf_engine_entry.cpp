// The PDF engine module's one entry: the table App looks up after loading it. qpdf reads and
// writes the page structure; Qt PDF draws pages.

#include "features/document_tools/pdf_engine_module/page_subset_writer.h"
#include "features/document_tools/pdf_engine_module/page_update_writer.h"
#include "features/document_tools/services/pdf/pdf_engine_table.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QPdfDocument>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace tolvane {

namespace {

struct Document {
    explicit Document(const QByteArray& source) : bytes(source) {}
    QByteArray bytes;  // qpdf reads from it lazily, so it lives as long as the document
    QPDF pdf;
    bool inheritedPushed = false;
};

struct Renderer {
    QByteArray data;  // the copy qpdf wrote (flatCopy)
    QBuffer buffer;
    QPdfDocument document;
};

// Runs a step and reports whatever it throws in `error`; `failed` is the result then.
template <class Step, class Result>
Result guarded(QString& error, Result failed, Step step)
{
    try {
        return step();
    } catch (const std::exception& failure) {
        error = QString::fromStdString(failure.what());
    } catch (...) {
        error = QStringLiteral("PDF 引擎未知错误");
    }
    if (error.isEmpty()) {
        error = QStringLiteral("PDF 引擎未知错误");
    }
    return failed;
}

std::runtime_error outOfRange(int index)
{
    return std::runtime_error(QStringLiteral("页面索引 %1 超出范围").arg(index).toStdString());
}

QByteArray bytesOf(QPDFWriter& writer)
{
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QByteArray serialise(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    return bytesOf(writer);
}

// What Qt PDF is given to draw: the document as qpdf read it, every page hung straight under the
// root of the page tree, written out. Qt PDF walks a page tree its own way: its loader spins for
// good on a /Pages node that lists itself, it takes the page count from /Count, and a page inherits
// /Rotate and its boxes through /Parent. In the copy, the pages and their order are the ones qpdf
// lists (which refuses a looping tree), /Count is their number and each page carries the
// attributes it inherits from where it stands in the tree (pushed down first), so page i is
// drawn as the tools write it. The streams go over as they are; the copy is not encrypted.
QByteArray flatCopy(QPDF& pdf)
{
    const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    for (QPDFObjectHandle page : pages) {
        page.replaceKey("/Parent", root);
    }
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(pages));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));
    pdf.updateAllPagesCache();
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.setPreserveEncryption(false);
    return bytesOf(writer);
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

Document& documentOf(const void* document)
{
    return *const_cast<Document*>(static_cast<const Document*>(document));
}

QPDF& pdfOf(const void* document)
{
    return documentOf(document).pdf;
}

// The document with every page carrying the /Rotate and boxes it inherits from where it stands in
// the page tree, so that a page keeps them once copied elsewhere or hung under another root.
// Done when first needed: a count, a page's geometry or turned pages read the tree as it is.
QPDF& withInheritedPushed(const void* document)
{
    Document& opened = documentOf(document);
    if (!opened.inheritedPushed) {
        opened.pdf.pushInheritedAttributesToPage();
        opened.inheritedPushed = true;
    }
    return opened.pdf;
}

void* openDocument(const QByteArray& bytes, const QString& name, QString& error, PdfOpenRefusal& refusal)
{
    refusal = PdfOpenRefusal::none;
    void* opened = guarded(error, static_cast<void*>(nullptr), [&bytes, &name, &refusal]() -> void* {
        auto document = std::make_unique<Document>(bytes);
        document->pdf.setSuppressWarnings(true);
        const std::string description = name.toStdString();
        try {
            document->pdf.processMemoryFile(description.c_str(), document->bytes.constData(),
                                            std::size_t(document->bytes.size()));
        } catch (const QPDFExc& failure) {
            if (failure.getErrorCode() == qpdf_e_password) {
                refusal = PdfOpenRefusal::needsPassword;
            }
            throw;
        }
        // The page list is read here, on the thread that opens (a merge opens its files side by
        // side), and a page tree qpdf cannot read refuses the file.
        document->pdf.getAllPages();
        return document.release();
    });
    if (!opened && refusal == PdfOpenRefusal::none) {
        refusal = PdfOpenRefusal::unreadable;
    }
    return opened;
}

void closeDocument(void* document)
{
    delete static_cast<Document*>(document);
}

int pageCount(const void* document, QString& error)
{
    return guarded(error, -1, [document] { return int(pdfOf(document).getAllPages().size()); });
}

bool pageGeometry(const void* document, int index, PdfPageGeometry& geometry, QString& error)
{
    return guarded(error, false, [&] {
        const std::vector<QPDFObjectHandle>& pages = pdfOf(document).getAllPages();
        if (index < 0 || index >= int(pages.size())) {
            throw outOfRange(index);
        }
        QPDFPageObjectHelper page(pages[std::size_t(index)]);
        QPDFObjectHandle box = page.getCropBox();
        if (!box.isRectangle()) {
            box = page.getMediaBox();
        }
        geometry = {};
        if (box.isRectangle()) {
            const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
            geometry.width = std::abs(r.urx - r.llx);
            geometry.height = std::abs(r.ury - r.lly);
        }
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger()) {
            // A /Rotate that is not a multiple of 90 is malformed; the page is drawn turned by the
            // whole quarters it holds (89 as 0, 91 as 90), and its box is laid out the same way.
            const long long quarters = ((rotate.getIntValue() / 90) % 4 + 4) % 4;
            geometry.rotation = int(quarters * 90);
        }
        return true;
    });
}

bool rotateAndWrite(void* document, int degrees, QByteArray& written, QString& error)
{
    return guarded(error, false, [&] {
        Document& opened = documentOf(document);
        QPDF& pdf = opened.pdf;
        // Asked before the pages change: it reads how the file was read.
        const bool inPlace = !opened.inheritedPushed && canUpdatePagesInPlace(pdf, opened.bytes);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            page.rotatePage(degrees, true);
        }
        written = inPlace ? withPagesUpdated(pdf, opened.bytes) : serialise(pdf);
        return true;
    });
}

// The library's way: the pages copied into a new document, which is written. The copy is
// returned, for the caller to close.
void* copyPages(const std::vector<PdfHandleSelection>& selections, QByteArray& written)
{
    auto document = std::make_unique<Document>(QByteArray());
    QPDF& out = document->pdf;
    out.setSuppressWarnings(true);
    out.emptyPDF();
    QPDFPageDocumentHelper pages(out);
    UsedPages used;
    for (const auto& [document, indices] : selections) {
        const std::vector<QPDFObjectHandle>& sourcePages = pdfOf(document).getAllPages();
        for (const int index : indices) {
            addForeignPage(out, pages, document, sourcePages[std::size_t(index)], used);
        }
    }
    written = serialise(out);
    return document.release();
}

bool concatenate(const std::vector<PdfHandleSelection>& selections, QByteArray& written, void*& keptOpen,
                 QString& error)
{
    keptOpen = nullptr;
    return guarded(error, false, [&] {
        std::vector<PagesOf> direct;
        bool everyDocumentDirect = true;
        for (const auto& [document, indices] : selections) {
            QPDF& source = withInheritedPushed(document);
            const int count = int(source.getAllPages().size());
            for (const int index : indices) {
                if (index < 0 || index >= count) {
                    throw outOfRange(index);
                }
            }
            everyDocumentDirect = everyDocumentDirect && canWritePagesDirectly(source);
            direct.emplace_back(&source, indices);
        }
        if (everyDocumentDirect) {
            written = writePagesDirectly(direct);
        } else {
            keptOpen = copyPages(selections, written);
        }
        return true;
    });
}

void* openRenderer(void* document, QString& error)
{
    auto renderer = std::make_unique<Renderer>();
    if (!guarded(error, false, [&] {
            renderer->data = flatCopy(withInheritedPushed(document));
            return true;
        })) {
        return nullptr;
    }
    renderer->buffer.setBuffer(&renderer->data);
    renderer->buffer.open(QIODevice::ReadOnly);
    renderer->document.load(&renderer->buffer);
    if (renderer->document.status() != QPdfDocument::Status::Ready) {
        error = QStringLiteral("无法打开 PDF 预览");
        return nullptr;
    }
    return renderer.release();
}

void closeRenderer(void* renderer)
{
    auto* owned = static_cast<Renderer*>(renderer);
    owned->document.close();
    delete owned;
}

QImage renderPage(void* renderer, int index, QSize size)
{
    return static_cast<Renderer*>(renderer)->document.render(index, size);
}

const PdfEngineTable kTable{
    kPdfEngineTableVersion, openDocument, closeDocument, pageCount, pageGeometry, rotateAndWrite, concatenate,
    openRenderer, closeRenderer, renderPage,
};

}  // namespace

}  // namespace tolvane

extern "C" __attribute__((visibility("default"))) const tolvane::PdfEngineTable* tolvane_pdf_engine_table()
{
    return &tolvane::kTable;
}
