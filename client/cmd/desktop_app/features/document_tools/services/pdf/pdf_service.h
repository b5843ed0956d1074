#pragma once

// The local PDF engine on qpdf: split, page extraction and merge, plus the thumbnails of every page.
// Every operation reads its input whole, writes each output once without replacing a file, runs
// on a worker and reports through PdfResult; none throws. Progress reaches the UI thread between
// steps. The *Now forms do the same work blocking, for workers and the benchmark.
//
//   const PdfResult result = co_await PdfService::instance().split(in, PdfSplitMode::byPageCount,
//       [this](int done, int total) { showProgress(done, total); }, outDir, 3);

#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/pdf/pdf_models.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

class PdfService {
public:
    static PdfService& instance();

    QCoro::Task<PdfResult> split(QString inputPath, PdfSplitMode mode, PdfProgress onProgress,
        QString outputDirectory, int pagesPerFile = 1, std::optional<QList<PageRange>> ranges = std::nullopt) const;
    // `pageNumbers` 1-based, in the order wanted; repeats stay.
    QCoro::Task<PdfResult> extractPages(QString inputPath, QString outputPath, QList<int> pageNumbers) const;
    QCoro::Task<PdfResult> mergeInputs(QList<PdfMergeInput> inputs, PdfProgress onProgress,
        QString outputPath) const;
    // One encoded PNG per page (empty where a page failed); an empty list on any failure.
    QCoro::Task<QList<QByteArray>> renderAllPages(QString path, PdfProgress onProgress, int width) const;

    static PdfResult splitNow(const QString& inputPath, PdfSplitMode mode, const PdfProgress& onProgress,
        const QString& outputDirectory, int pagesPerFile, const std::optional<QList<PageRange>>& ranges);
    static PdfResult extractPagesNow(const QString& inputPath, const QString& outputPath,
        const QList<int>& pageNumbers);
    static PdfResult mergeInputsNow(const QList<PdfMergeInput>& inputs, const PdfProgress& onProgress,
        const QString& outputPath);
    static QList<QByteArray> renderAllPagesNow(const QString& path, const PdfProgress& onProgress, int width);
};

}  // namespace tolvane
