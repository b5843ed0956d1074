/*
 * Reads user-written word lists into dictionary entries, plain words or synonym groups. The entry
 * and plain word parsers share meaningfulLines, which drops blank and comment lines; the synonym
 * parser tokenises each line first and filters on the tokens.
 */
#include "features/analysis_assets/domain/dictionary_text_parsing.h"

#include <QRegularExpression>

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

QStringList tokensOf(const QString& line)
{
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    return line.split(kBlanks, Qt::SkipEmptyParts);
}

QStringList meaningfulLines(const QString& text)
{
    QStringList lines;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line);
    }
    return lines;
}

} // namespace

QList<fa::DictionaryEntry> parseBatchDictionaryLines(const QString& text)
{
    QList<fa::DictionaryEntry> entries;
    for (const QString& line : meaningfulLines(text)) {
        // meaningfulLines passes on no blank line, so there is at least one token and at(0) is
        // valid.
        const QStringList tokens = tokensOf(line);
        fa::DictionaryEntry entry;
        entry.set_word(tokens.at(0).toStdString());
        if (tokens.size() > 1)
            entry.set_pos(tokens.at(1).toStdString());
        if (tokens.size() > 2) {
            bool ok = false;
            const double weight = tokens.at(2).toDouble(&ok);
            entry.set_weight(ok ? weight : 1.0);
        }
        entries.append(entry);
    }
    return entries;
}

QStringList parsePlainWords(const QString& text)
{
    // The line is not split further, so "New York" stays one word.
    return meaningfulLines(text);
}

QList<SynonymLine> parseSynonymLines(const QString& text)
{
    QList<SynonymLine> groups;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QStringList tokens = tokensOf(raw.trimmed());
        // The size test comes first because a blank line has no token for at(0) to read.
        if (tokens.size() < 2 || tokens.at(0).startsWith(QLatin1Char('#')))
            continue;
        const QString main = tokens.takeFirst();
        groups.append(SynonymLine{main, tokens});
    }
    return groups;
}

} // namespace tolvane
