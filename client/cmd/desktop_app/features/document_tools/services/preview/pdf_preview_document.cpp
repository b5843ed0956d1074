#include "features/document_tools/services/preview/pdf_preview_document.h"

#include "features/document_tools/services/pdf/pdf_engine_loader.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "core/i18n/tr.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/png_writer.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace tolvane {

namespace {

// A page as on paper: Qt PDF leaves what a page does not paint transparent, and a dark view behind
// a thumbnail would show through it as a black page. Drawn straight into the PNG writer's working
// rows (opaque, so written without alpha).
RasterImage onWhitePaper(const QImage& page)
{
    QImage paper(page.size(), QImage::Format_RGBA8888);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, page);
    painter.end();
    return {paper, 3};
}

// A page is mostly white paper, whose rows largely repeat the row above: Up-filtered rows deflate
// to about the size that trying every PNG filter on every row gives, in half the time (that trial
// and its deflating were half of all the thumbnails' work).
constexpr int kThumbnailPngLevel = 6;

class NativeDocument final : public PdfPreviewDocument {
public:
    explicit NativeDocument(const QByteArray& bytes) : structure_(std::make_unique<QpdfDocument>(bytes))
    {
        QString error;
        // Qt PDF draws what qpdf has read, never the bytes as they came.
        renderer_ = pdfEngine().openRenderer(structure_->engineHandle(), error);
        if (!renderer_) {
            // The engine module has no translation tables; its opening failures are worded here,
            // in the language in force.
            throw PdfEngineError(
                tr(QStringLiteral("document_tools.result.preview_open_failed"), QStringLiteral("无法打开 PDF 预览")));
        }
    }
    ~NativeDocument() override { dispose(); }

    int pageCount() const override { return structure_ ? structure_->pageCount() : 0; }

    QByteArray render(int pageIndex, int width) override
    {
        if (!structure_) {
            throw std::logic_error("preview document disposed");
        }
        const QSize size = thumbnailPixelSize(structure_->pageGeometry(pageIndex), width);
        const QImage drawn = pdfEngine().renderPage(renderer_, pageIndex, size);
        if (drawn.isNull()) {
            throw PdfEngineError(tr(QStringLiteral("document_tools.result.page_render_failed"),
                                    QStringLiteral("页面 {page} 渲染失败"), {{QStringLiteral("page"), pageIndex + 1}}));
        }
        try {
            return writeUpFilteredPng(onWhitePaper(drawn), kThumbnailPngLevel);
        } catch (const ImageEncodeError&) {
            throw PdfEngineError(tr(QStringLiteral("document_tools.result.page_encode_failed"),
                                    QStringLiteral("页面 {page} 编码失败"), {{QStringLiteral("page"), pageIndex + 1}}));
        }
    }

    void dispose() override
    {
        if (renderer_) {
            pdfEngine().closeRenderer(renderer_);
            renderer_ = nullptr;
        }
        structure_.reset();
    }

private:
    std::unique_ptr<QpdfDocument> structure_;
    void* renderer_ = nullptr;  // the module's page renderer
};

}  // namespace

std::unique_ptr<PdfPreviewDocument> openPdfPreview(const QByteArray& bytes)
{
    return std::make_unique<NativeDocument>(bytes);
}

QSize thumbnailPixelSize(const PdfPageGeometry& page, int width)
{
    double pageWidth = page.width;
    double pageHeight = page.height;
    if (page.rotation == 90 || page.rotation == 270) {
        std::swap(pageWidth, pageHeight);
    }
    if (!(pageWidth > 0)) {
        throw PdfEngineError(tr(QStringLiteral("document_tools.result.page_width_zero"), QStringLiteral("页面宽度为 0")));
    }
    return {width, int(std::ceil(width * pageHeight / pageWidth))};
}

}  // namespace tolvane
