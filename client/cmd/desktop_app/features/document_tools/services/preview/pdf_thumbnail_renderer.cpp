/*
 * Opens a PDF through the injected opener and renders its pages in order into a list with one slot
 * per page, so a page's index is also its thumbnail's index.
 */
#include "features/document_tools/services/preview/pdf_thumbnail_renderer.h"

#include "core/i18n/tr.h"
#include "core/log/log_error.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

const TaggedLogger& thumbnailLogger()
{
    static const TaggedLogger log(QStringLiteral("PdfThumbnailRenderer"));
    return log;
}

}  // namespace

PdfThumbnailRenderer::PdfThumbnailRenderer(Opener opener) : opener_(std::move(opener)) {}

QList<QByteArray> PdfThumbnailRenderer::render(const QByteArray& bytes, const PdfProgress& onProgress, int width) const
{
    // Checked before opening, so a bad width costs no parsing.
    if (width < 1) {
        throw ArgumentError(tr(QStringLiteral("document_tools.result.thumbnail_width_positive"),
                               QStringLiteral("width 必须大于 0: {width}"), {{QStringLiteral("width"), width}}));
    }
    std::unique_ptr<PdfPreviewDocument> document = opener_(bytes);
    // Disposes on every way out, also when pageCount or onProgress throws; declared after
    // `document`, it runs while that still exists.
    struct Disposer {
        PdfPreviewDocument& document;
        ~Disposer() { document.dispose(); }
    } disposer{*document};
    const int count = document->pageCount();
    QList<QByteArray> thumbnails(count);
    for (int i = 0; i < count; ++i) {
        try {
            thumbnails[i] = document->render(i, width);
        } catch (...) {
            logFailure(thumbnailLogger(), QStringLiteral("PDF 第 %1 页预览失败").arg(i + 1), true);
        }
        // Failed pages count too, so three pages always report 1, 2, 3 of 3.
        if (onProgress) {
            onProgress(i + 1, count);
        }
    }
    return thumbnails;
}

}  // namespace tolvane
