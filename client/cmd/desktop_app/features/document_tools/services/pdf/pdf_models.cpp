/*
 * Turns typed page text into page indices, and builds the results and option values of the PDF
 * tools. Parsing is lenient and knows nothing of the document, so ranges may be reversed or out of
 * bounds until they are resolved against a page count. Validation is strict but uses the same
 * parser, so no part of an accepted text is dropped later.
 */
#include "features/document_tools/services/pdf/pdf_models.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tolvane {

PdfResult PdfResult::ok(int count, std::optional<QString> outputPath, std::optional<QStringList> outputFiles,
                        std::optional<qint64> fileSize, QStringList warnings)
{
    PdfResult result;
    result.success = true;
    result.count = count;
    result.outputPath = std::move(outputPath);
    result.outputFiles = std::move(outputFiles);
    result.fileSize = fileSize;
    result.warnings = std::move(warnings);
    return result;
}

PdfResult PdfResult::fail(QString error)
{
    PdfResult result;
    result.error = std::move(error);
    return result;
}

QList<PageRange> PageRange::parse(const QString& text)
{
    QList<PageRange> ranges;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString part = raw.trimmed();
        if (part.isEmpty()) {
            continue;
        }
        bool ok = false;
        if (!part.contains(QLatin1Char('-'))) {
            const int page = part.toInt(&ok);
            if (ok) {
                ranges.append({page, page});
            }
            continue;
        }
        const QStringList pieces = part.split(QLatin1Char('-'));
        // "1-2-3" gives three pieces and is dropped here. "-3" gives two, but the empty first one
        // does not convert, so it is dropped below.
        if (pieces.size() != 2) {
            continue;
        }
        bool startOk = false;
        bool endOk = false;
        const int start = pieces[0].trimmed().toInt(&startOk);
        const int end = pieces[1].trimmed().toInt(&endOk);
        if (startOk && endOk) {
            ranges.append({start, end});
        }
    }
    return ranges;
}

QList<int> PageRange::resolveIndices(const QList<PageRange>& ranges, int pageCount)
{
    QList<int> indices;
    if (pageCount < 1) {
        return indices;
    }
    if (ranges.isEmpty()) {
        for (int i = 0; i < pageCount; ++i) {
            indices.append(i);
        }
        return indices;
    }
    QSet<int> chosen;
    for (const PageRange& range : ranges) {
        // The clamps let each bound go one step past the document, so that a range outside it
        // comes out empty. With 5 pages, 9-12 gives low 6 and high 5, and 0-0 gives low 1 and high
        // 0. A reversed 4-2 runs from 2 to 4.
        const int low = std::clamp(std::min(range.start, range.end), 1, pageCount + 1);
        const int high = std::clamp(std::max(range.start, range.end), 0, pageCount);
        for (int page = low; page <= high; ++page) {
            chosen.insert(page - 1);
        }
    }
    // A QSet has no useful order, so the sort restores document order: "3, 1-3" ends as 0, 1, 2.
    indices = QList<int>(chosen.begin(), chosen.end());
    std::sort(indices.begin(), indices.end());
    return indices;
}

bool PageRange::isValidSelection(const QString& text, int pageCount)
{
    if (text.trimmed().isEmpty()) {
        return true;
    }
    static const QRegularExpression part(QStringLiteral("^\\s*\\d+\\s*(?:-\\s*\\d+\\s*)?$"));
    for (const QString& piece : text.split(QLatin1Char(','))) {
        // Catches what parse would skip silently, such as the empty piece after the comma in "1,".
        if (!part.match(piece).hasMatch()) {
            return false;
        }
        const QList<PageRange> parsed = parse(piece);
        // A number too large for int matches the pattern but does not convert, which leaves the
        // list empty.
        if (parsed.size() != 1) {
            return false;
        }
        const PageRange& range = parsed.first();
        // Both ends are tested against both limits because a reversed range such as 5-2 is
        // accepted.
        if (range.start < 1 || range.end < 1 || range.start > pageCount || range.end > pageCount) {
            return false;
        }
    }
    return true;
}

QString toString(PdfSplitMode mode)
{
    switch (mode) {
    case PdfSplitMode::everyPage: return QStringLiteral("PdfSplitMode.everyPage");
    case PdfSplitMode::byPageCount: return QStringLiteral("PdfSplitMode.byPageCount");
    case PdfSplitMode::byRange: return QStringLiteral("PdfSplitMode.byRange");
    }
    // Reached only for a value outside the enumerators. Leaving out a default lets the compiler
    // warn when a new mode has no case.
    return {};
}

QString toString(PdfImagePageSize size)
{
    switch (size) {
    case PdfImagePageSize::a4: return QStringLiteral("PdfImagePageSize.a4");
    case PdfImagePageSize::letter: return QStringLiteral("PdfImagePageSize.letter");
    case PdfImagePageSize::a3: return QStringLiteral("PdfImagePageSize.a3");
    case PdfImagePageSize::a5: return QStringLiteral("PdfImagePageSize.a5");
    }
    return {};
}

QSizeF pagePoints(PdfImagePageSize size)
{
    switch (size) {
    // A point is 1/72 inch, so the 210 mm width of A4 is 210 / 25.4 * 72 = 595.2756.
    case PdfImagePageSize::a4: return {595.2756, 841.8898};
    case PdfImagePageSize::letter: return {612, 792};
    case PdfImagePageSize::a3: return {841.8898, 1190.5512};
    case PdfImagePageSize::a5: return {419.5276, 595.2756};
    }
    return {};
}

}  // namespace tolvane
