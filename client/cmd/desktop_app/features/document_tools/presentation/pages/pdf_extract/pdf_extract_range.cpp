/*
 * Turns the typed page list into a set of page numbers, and such a set back into text.
 * parseExtractRange() splits at commas, reads each piece as one page or as start-end, and gathers
 * pages and error texts side by side, so a bad piece does not cost the good ones.
 * extractRangeText() goes the other way by sorting the set and joining neighbours into runs.
 * Neither keeps state between calls.
 */
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_range.h"

#include "features/document_tools/presentation/pages/common/typed_page_number.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <QStringList>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kShownErrors = 2;

// Takes the page in 64 bits so that the message can name a typed number too large for an int.
QString outOfRange(qint64 page, int max)
{
    return tolvane::tr(QStringLiteral("document_tools.page_number_out_of_range"),
                       QStringLiteral("Page {page} is out of range (max {max})"),
                       {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("max"), QString::number(max)}});
}

QString belowOne()
{
    return tolvane::tr(QStringLiteral("document_tools.page_number_min_error"),
                       QStringLiteral("Page number cannot be less than 1"));
}

QString invalidRange(const QString& piece)
{
    return tolvane::tr(QStringLiteral("document_tools.invalid_page_range"), QStringLiteral("\"{range}\" is invalid"),
                       {{QStringLiteral("range"), piece}});
}

}  // namespace

// With 10 pages, "1-3, 5, 8-6" gives pages 1, 2, 3 and 5 plus an error naming "8-6".
ExtractRangeSelection parseExtractRange(const QString& text, int pageCount)
{
    ExtractRangeSelection selection;
    // Tested before the page count, so an empty field is no error even while no document is open.
    if (text.trimmed().isEmpty()) {
        return selection;
    }
    if (pageCount == 0) {
        selection.error = tolvane::tr(QStringLiteral("document_tools.select_pdf_first"), QStringLiteral("Select a PDF file first"));
        return selection;
    }
    QStringList errors;
    const auto fail = [&errors](const QString& message) {
        // A text is listed once however often it occurs: "0, 0" yields one error, not two.
        if (!errors.contains(message)) {
            errors.append(message);
        }
    };
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString piece = raw.trimmed();
        // Lets a trailing or doubled comma pass, as in "1, " halfway through typing.
        if (piece.isEmpty()) {
            continue;
        }
        // A hyphen anywhere makes the piece a range, so "1-2-3" splits into three parts and is
        // refused as invalid.
        if (!piece.contains(QLatin1Char('-'))) {
            const std::optional<qint64> page = readTypedPageNumber(piece);
            if (!page) {
                fail(tolvane::tr(QStringLiteral("document_tools.invalid_page_number"),
                                 QStringLiteral("\"{value}\" is not a valid number"), {{QStringLiteral("value"), piece}}));
            } else if (*page < 1) {
                fail(belowOne());
            } else if (*page > pageCount) {
                fail(outOfRange(*page, pageCount));
            } else {
                selection.pages.insert(int(*page));
            }
            continue;
        }
        const QStringList parts = piece.split(QLatin1Char('-'));
        const std::optional<qint64> first = parts.size() == 2 ? readTypedPageNumber(parts[0]) : std::nullopt;
        const std::optional<qint64> second = parts.size() == 2 ? readTypedPageNumber(parts[1]) : std::nullopt;
        if (!first || !second) {
            fail(invalidRange(piece));
            continue;
        }
        const qint64 start = *first;
        const qint64 end = *second;
        if (end < start) {
            fail(tolvane::tr(QStringLiteral("document_tools.page_range_start_after_end"),
                             QStringLiteral("\"{range}\" starts after it ends"), {{QStringLiteral("range"), piece}}));
            continue;
        }
        if (start < 1) {
            fail(belowOne());
        }
        if (end > pageCount) {
            fail(outOfRange(end, pageCount));
        }
        // Clamped while still 64 bits wide, so the cast to int fits and the loop cannot run past
        // the document. With 10 pages, "8-12" reports page 12 and keeps 8, 9 and 10.
        const int low = int(std::clamp<qint64>(start, 1, pageCount));
        const int high = int(std::clamp<qint64>(end, 1, pageCount));
        for (int page = low; page <= high; ++page) {
            selection.pages.insert(page);
        }
    }
    if (!errors.isEmpty()) {
        selection.error = joinedClauses(errors.mid(0, kShownErrors));
    }
    return selection;
}

QString extractRangeText(const QSet<int>& pages)
{
    // A QSet has no order, and the runs below can only be found in sorted numbers.
    QList<int> sorted(pages.begin(), pages.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList pieces;
    for (int i = 0; i < sorted.size();) {
        int j = i;
        // Moves j to the last page of the run that starts at i. For 1, 2, 3, 7 it stops at 3 and
        // gives "1-3"; then i and j meet at 7, which is written alone.
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) {
            ++j;
        }
        pieces.append(i == j ? QString::number(sorted[i])
                             : QStringLiteral("%1-%2").arg(sorted[i]).arg(sorted[j]));
        i = j + 1;
    }
    return pieces.join(QStringLiteral(", "));
}

}  // namespace tolvane
