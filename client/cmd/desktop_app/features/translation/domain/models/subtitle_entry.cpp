/*
 * Converts between SubRip text and entries. Parsing fills the number, time line and source text,
 * while writing takes the translated text, so entries written straight after parsing have no text.
 */
#include "features/translation/domain/models/subtitle_entry.h"

#include "core/file/output/output_name.h"

#include <QRegularExpression>

namespace tolvane {

QList<SubtitleEntry> parseSrt(const QString& text)
{
    static const QRegularExpression blockBreak(QStringLiteral("\\r?\\n\\r?\\n"));
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QString whole = text;
    // Left in place, the byte-order mark would make the first number fail toInt, and the first cue
    // would be dropped; trimmed() does not remove it.
    if (whole.startsWith(QChar(0xFEFF))) {
        whole.remove(0, 1);
    }
    whole = whole.trimmed();
    QList<SubtitleEntry> entries;
    // Three line breaks in a row leave one at the start of the next block, which the trim below
    // removes.
    for (const QString& rawBlock : whole.split(blockBreak)) {
        const QStringList lines = rawBlock.trimmed().split(lineBreak);
        if (lines.size() < 3) {
            continue;
        }
        bool numbered = false;
        const int number = lines[0].trimmed().toInt(&numbered);
        if (!numbered) {
            continue;
        }
        const QString timeCode = lines[1].trimmed();
        if (!timeCode.contains(QStringLiteral("-->"))) {
            continue;
        }
        // Later lines stay one text: "Hi" and "there" become "Hi\nthere", also when the source
        // used CRLF.
        const QString body = lines.mid(2).join(QLatin1Char('\n')).trimmed();
        if (body.isEmpty()) {
            continue;
        }
        SubtitleEntry entry;
        entry.index = number;
        entry.timeCode = timeCode;
        entry.sourceText = body;
        entries.append(entry);
    }
    return entries;
}

QString toSrtString(const SubtitleEntry& entry)
{
    return QString::number(entry.index) + QLatin1Char('\n') + entry.timeCode + QLatin1Char('\n') + entry.translatedText
        + QLatin1Char('\n');
}

QString toSrtContent(const QList<SubtitleEntry>& entries)
{
    QStringList cues;
    for (const SubtitleEntry& entry : entries) {
        cues.append(toSrtString(entry));
    }
    // Each cue already ends in a line feed, so the joining one forms the empty line between cues.
    return cues.join(QLatin1Char('\n'));
}

QString translatedSrtName(const QString& loadedFileName)
{
    const QString base = loadedFileName.isEmpty() ? QStringLiteral("subtitle") : OutputName::of(loadedFileName).stem;
    return base + QStringLiteral("_translated.srt");
}

} // namespace tolvane
