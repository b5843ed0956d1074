#pragma once

// An open PDF that renders its pages as PNG at a pixel width. The page box and /Rotate come from
// qpdf, so a turned page is sized with width and height exchanged once; Qt PDF draws the copy
// of the document that qpdf writes, so it draws the pages qpdf lists, as the tools write them.
// Pages come on white paper, whatever the view behind them.
//
//   auto document = openPdfPreview(bytes);      // throws PdfEngineError when it cannot open
//   const QByteArray png = document->render(0, 150);
//   document->dispose();

#include <QByteArray>
#include <QSize>

#include <memory>

namespace tolvane {

struct PdfPageGeometry;

class PdfPreviewDocument {
public:
    virtual ~PdfPreviewDocument() = default;
    virtual int pageCount() const = 0;
    // Encoded PNG; throws when the page cannot be rendered.
    virtual QByteArray render(int pageIndex, int width) = 0;
    virtual void dispose() = 0;
};

std::unique_ptr<PdfPreviewDocument> openPdfPreview(const QByteArray& bytes);

// The pixel size a page is drawn at for `width` pixels: height follows the page's aspect after
// the quarter-turn exchange, rounded up. Throws when the page has no width.
QSize thumbnailPixelSize(const PdfPageGeometry& page, int width);

}  // namespace tolvane
