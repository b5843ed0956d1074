/*
 * Supplies the text pieces of the debug reports: rules, durations, shortened content and the
 * joining of collected lines.
 */
#include "features/analysis_console/data/debug_report_text.h"

#include "core/labels/format_utils.h"

namespace tolvane {

QString heavyRule()
{
    return QString(39, QChar(0x2550));
}

QString lightRule()
{
    return QString(39, QChar(0x2500));
}

QString processingMs(qint64 microseconds)
{
    return formatRatio(microseconds, 1000, 2) + QStringLiteral("ms");
}

QString cutWithEllipsis(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    // The limit covers the text without the dots. With limit 100 and a high surrogate at position
    // 99 the cut falls to 99, giving 102 units in all.
    int cut = limit;
    // A high surrogate left at the end would leave half a character.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

QString ReportLines::text() const
{
    QString result;
    for (const QString& line : lines_) {
        // The last line gets its line feed too, and no lines give an empty text.
        result += line;
        result += QLatin1Char('\n');
    }
    return result;
}

} // namespace tolvane
