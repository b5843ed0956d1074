/*
 * Turns the typed page field into protobuf page ranges: the text is cut at commas, each piece at
 * its hyphen, and both numbers pass one shared check before a range is built. The first bad piece
 * drops the ranges gathered so far.
 */
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_pages.h"

#include "features/document_tools/presentation/pages/common/typed_page_number.h"

#include <QStringList>

#include <limits>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

// A typed page number within 32 bits.
std::optional<qint64> readNumber(const QString& text)
{
    const std::optional<qint64> value = readTypedPageNumber(text);
    // This bound is what lets the int casts below keep their value.
    if (!value || *value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<QList<doc::PageRange>> parsePdfToImagesPages(const QString& text)
{
    QList<doc::PageRange> ranges;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return ranges;
    }
    for (const QString& raw : trimmed.split(QLatin1Char(','))) {
        const QStringList parts = raw.trimmed().split(QLatin1Char('-'));
        if (parts.size() > 2) {
            return std::nullopt;
        }
        const std::optional<qint64> start = readNumber(parts[0].trimmed());
        // A single page is its own end, so "7" gives {7,7}; in "2-" the end is read from an empty
        // text.
        const std::optional<qint64> end = parts.size() == 2 ? readNumber(parts[1].trimmed()) : start;
        if (!start || !end || *start < 1 || *end < *start) {
            return std::nullopt;
        }
        doc::PageRange range;
        range.set_start(int(*start));
        range.set_end(int(*end));
        ranges.append(range);
    }
    return ranges;
}

}  // namespace tolvane
