#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_pages.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

// Decimal digits after an optional "+", or hexadecimal digits after "0x"; within 32 bits.
std::optional<qint64> readNumber(QString text)
{
    if (text.startsWith(QLatin1Char('+'))) {
        text = text.mid(1);
    }
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
            return std::nullopt;
        }
        value = digits.toLongLong(&ok, 16);
    } else {
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            return std::nullopt;
        }
        value = text.toLongLong(&ok, 10);
    }
    if (!ok || value > std::numeric_limits<qint32>::max()) {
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
