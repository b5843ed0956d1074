#pragma once

// The engine's two whole-document operations: a PDF built from images (one page each) and every
// page of a PDF turned. Like PdfService they run on a worker, write once without replacing a file
// and never throw.
//
//   const PdfResult built = co_await PdfPostProcessing::imagesToPdf(true, images, out, PdfImagePageSize::a4);

#include "features/document_tools/services/pdf/pdf_models.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace tolvane {

class PdfPostProcessing {
public:
    static constexpr double kImageMarginPoints = 20;

    // Each image scaled to the largest size inside the 20-point margins, centred when `fitToPage`,
    // else at the top-left corner.
    static QCoro::Task<PdfResult> imagesToPdf(bool fitToPage, QStringList imagePaths, QString outputPath,
        PdfImagePageSize pageSize);
    // `degrees` is added to each page's own rotation.
    static QCoro::Task<PdfResult> rotatePages(int degrees, QString inputPath, QString outputPath);

    static PdfResult imagesToPdfNow(bool fitToPage, const QStringList& imagePaths, const QString& outputPath,
        PdfImagePageSize pageSize);
    static PdfResult rotatePagesNow(int degrees, const QString& inputPath, const QString& outputPath);
};

}  // namespace tolvane
