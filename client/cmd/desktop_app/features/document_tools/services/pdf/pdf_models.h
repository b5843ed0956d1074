#pragma once

// Values of the local PDF engine: the outcome of an operation, the page ranges the user types,
// the merge inputs and the two option lists.
//
//   const QList<PageRange> ranges = PageRange::parse("1-3, 7");
//   const PdfResult result = co_await PdfService::instance().extractPages(in, out, {3, 1});
//   if (!result.success) show(*result.error);

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct PdfResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QStringList> outputFiles;
    std::optional<int> count;
    std::optional<qint64> fileSize;
    std::optional<QString> error;
    QStringList warnings;

    static PdfResult ok(int count, std::optional<QString> outputPath = std::nullopt,
        std::optional<QStringList> outputFiles = std::nullopt, std::optional<qint64> fileSize = std::nullopt,
        QStringList warnings = {});
    static PdfResult fail(QString error);
    bool hasWarnings() const { return !warnings.isEmpty(); }
};

// 1-based pages as typed: start may exceed end, either may lie outside the document.
struct PageRange {
    int start = 0;
    int end = 0;

    bool operator==(const PageRange&) const = default;

    // Comma-separated numbers or "a-b"; what does not read is skipped silently.
    static QList<PageRange> parse(const QString& text);
    // Unique 0-based indices in document order; no ranges means every page.
    static QList<int> resolveIndices(const QList<PageRange>& ranges, int pageCount);
    // Blank is valid (every page); otherwise every part must be a number or a range inside 1..pageCount.
    static bool isValidSelection(const QString& text, int pageCount);
};

struct PdfMergeInput {
    QString path;
    QList<PageRange> ranges;  // empty: every page
};

enum class PdfSplitMode { everyPage, byPageCount, byRange };
QString toString(PdfSplitMode mode);

enum class PdfImagePageSize { a4, letter, a3, a5 };
QString toString(PdfImagePageSize size);
// Portrait, in points.
QSizeF pagePoints(PdfImagePageSize size);

}  // namespace tolvane
