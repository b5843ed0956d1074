#pragma once

// Renders every page of a PDF in turn, one encoded image per page; a page that fails stays empty
// and is logged, the others go on. Blocking: PdfService::renderAllPages runs it on a worker.
//
//   PdfThumbnailRenderer renderer;
//   const QList<QByteArray> thumbnails = renderer.render(bytes, progress, 150);

#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/preview/pdf_preview_document.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace tolvane {

class PdfThumbnailRenderer {
public:
    using Opener = std::function<std::unique_ptr<PdfPreviewDocument>(const QByteArray&)>;

    explicit PdfThumbnailRenderer(Opener opener = openPdfPreview);

    // Throws ArgumentError for a width below 1, and what the opener throws.
    QList<QByteArray> render(const QByteArray& bytes, const PdfProgress& onProgress, int width) const;

private:
    Opener opener_;
};

}  // namespace tolvane
