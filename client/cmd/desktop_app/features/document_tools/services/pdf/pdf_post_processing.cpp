/*
 * Builds a PDF out of image files and turns the pages of an existing PDF. Both blocking functions
 * hold the complete output in memory before passing it to writeOutput, so an image that cannot be
 * decoded or a document that cannot be parsed ends the operation before any output is written.
 * Whatever is thrown on the way is caught in the same function, logged and turned into a failed
 * PdfResult carrying the failure text. The coroutines only copy their arguments into a worker task
 * and await it.
 */
#include "features/document_tools/services/pdf/pdf_post_processing.h"

#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"
#include "core/picture/bounded_picture_reader.h"
#include "core/picture/picture_refusal_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tolvane {

namespace {

// Applies to each picture separately, since buildImagePdf decodes and draws one image before it
// reads the next.
constexpr int kImageAllocationLimitMb = 512;

// Never returns a null image: placement divides by the width and height, so an unreadable picture
// has to end here as an exception.
QImage decodeImage(const QString& path)
{
    // Stays empty unless the reader refuses the picture for its size, which is how the two failure
    // texts are told apart.
    std::optional<QSize> refused;
    QImage image = readPictureBytes(readWholeFile(path), {.allocationLimitMb = kImageAllocationLimitMb}, &refused);
    if (image.isNull()) {
        // The reader's own text is a library's; the user is told the bound or that it is unreadable.
        const QString reason = refused ? frameTooLargeText(*refused)
                                       : tr(QStringLiteral("image_tools.common.decode_failed"), QStringLiteral("无法解析图片"));
        throw shownError("document_tools.result.image_unreadable", "无法读取图片 {path}: {reason}",
                         {{QStringLiteral("path"), path}, {QStringLiteral("reason"), reason}});
    }
    return image;
}

// The smaller of the two ratios keeps the whole image inside the area without distortion. An image
// of 1000x500 in an area of 555x802 gets min(0.555, 1.604) = 0.555 and becomes 555x277.5; centred,
// it starts (802 - 277.5) / 2 = 262.25 below the area's top. Small images are enlarged by the same
// rule.
QRectF placement(const QSizeF& image, const QRectF& area, bool centred)
{
    const double scale = std::min(area.width() / image.width(), area.height() / image.height());
    const QSizeF size = image * scale;
    if (!centred) {
        return {area.topLeft(), size};
    }
    return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
            size.width(), size.height()};
}

QByteArray buildImagePdf(bool fitToPage, const QStringList& imagePaths, PdfImagePageSize pageSize)
{
    if (imagePaths.isEmpty()) {
        throw shownError("document_tools.result.no_images", "没有图片");
    }
    QByteArray bytes;
    // The buffer, writer and painter are declared in the order they depend on each other, so when
    // a later image throws, the painter is destroyed while its device still exists.
    QBuffer sink(&bytes);
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    const QSizeF points = pagePoints(pageSize);
    // One device unit per point, so the page and the margins are in points.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    // The writer's own margins are zero so that drawing coordinates start at the page corner; the
    // margin comes from `area` alone and is not added twice.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const double margin = PdfPostProcessing::kImageMarginPoints;
    const QRectF area(margin, margin, points.width() - 2 * margin, points.height() - 2 * margin);
    QPainter painter;
    for (int i = 0; i < imagePaths.size(); ++i) {
        const QImage image = decodeImage(imagePaths[i]);
        // Beginning to paint already opens the first page, so newPage is called only from the
        // second image on: three images need two calls. Calling it for the first as well would
        // leave a blank page in front.
        if (i == 0) {
            if (!painter.begin(&writer)) {
                throw shownError("document_tools.result.pdf_create_failed", "无法创建 PDF");
            }
        } else {
            writer.newPage();
        }
        painter.drawImage(placement(image.size(), area, fitToPage), image);
    }
    // Ending the painter makes the writer finish the PDF, so `bytes` is complete only after this
    // call.
    painter.end();
    return bytes;
}

}  // namespace

PdfResult PdfPostProcessing::imagesToPdfNow(bool fitToPage, const QStringList& imagePaths, const QString& outputPath,
                                            PdfImagePageSize pageSize)
{
    try {
        const WrittenOutput written = writeOutput(outputPath, buildImagePdf(fitToPage, imagePaths, pageSize));
        // Each image either got its page or threw, so the number of paths is the number of pages.
        return PdfResult::ok(int(imagePaths.size()), written.path, std::nullopt, written.bytes);
    } catch (...) {
        logFailure(pdfServiceLogger(), QStringLiteral("图片转 PDF 失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.images_to_pdf_failed"),
                                  QStringLiteral("图片转 PDF 失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

PdfResult PdfPostProcessing::rotatePagesNow(int degrees, const QString& inputPath, const QString& outputPath)
{
    try {
        QpdfDocument document(readWholeFile(inputPath), QFileInfo(inputPath).fileName());
        const int count = document.pageCount();
        const WrittenOutput written = writeOutput(outputPath, document.rotateAndWrite(degrees));
        return PdfResult::ok(count, written.path, std::nullopt, written.bytes);
    } catch (...) {
        logFailure(pdfServiceLogger(), QStringLiteral("旋转页面失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.rotate_failed"),
                                  QStringLiteral("旋转页面失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

QCoro::Task<PdfResult> PdfPostProcessing::imagesToPdf(bool fitToPage, QStringList imagePaths, QString outputPath,
                                                      PdfImagePageSize pageSize)
{
    auto running = runOnWorker([=] { return imagesToPdfNow(fitToPage, imagePaths, outputPath, pageSize); });
    co_return co_await std::move(running);
}

QCoro::Task<PdfResult> PdfPostProcessing::rotatePages(int degrees, QString inputPath, QString outputPath)
{
    auto running = runOnWorker([=] { return rotatePagesNow(degrees, inputPath, outputPath); });
    co_return co_await std::move(running);
}

}  // namespace tolvane
