#include "features/video/domain/subtitle_srt_codec.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolvane::video_tools {

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// White space at both ends, the byte-order mark included, so a document that starts with one
// reads like one without it.
QString trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isTrimmed(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString unifyLineEnds(QString content)
{
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(u'\r', u'\n');
    return content;
}

const QRegularExpression& blockBreak()
{
    static const QRegularExpression re(QStringLiteral("\\n[\\s\\x{FEFF}]*\\n"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QStringList blocksOf(const QString& content)
{
    return unifyLineEnds(content).split(blockBreak());
}

const QString kArrow = QStringLiteral(" --> ");

QList<SubtitleSrtEntry> parseVtt(const QString& content)
{
    static const QRegularExpression spaces(QStringLiteral("[\\s\\x{FEFF}]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QList<SubtitleSrtEntry> cues;
    for (const QString& block : blocksOf(content)) {
        QStringList lines;
        for (const QString& raw : block.split(u'\n')) {
            const QString line = trim(raw);
            if (!line.isEmpty() && line != u"WEBVTT") {
                lines.append(line);
            }
        }
        qsizetype timeLine = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(kArrow)) {
                timeLine = i;
                break;
            }
        }
        if (timeLine < 0 || timeLine == lines.size() - 1) {
            continue;
        }
        QString timing = lines.at(timeLine).split(spaces, Qt::SkipEmptyParts).mid(0, 3).join(u' ');
        timing.replace(u'.', u',');
        const QString text = trim(lines.mid(timeLine + 1).join(u'\n'));
        if (text.isEmpty()) {
            continue;
        }
        cues.append({static_cast<int>(cues.size()) + 1, timing, text});
    }
    return cues;
}

QList<SubtitleSrtEntry> parseAss(QString content)
{
    static const QRegularExpression override(QStringLiteral("\\{[^}]*\\}"));
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QList<SubtitleSrtEntry> cues;
    bool inEvents = false;
    QStringList fields;
    for (const QString& raw : content.split(u'\n')) {
        const QString line = trim(raw);
        const QString lower = line.toLower();
        if (line.startsWith(u'[')) {
            inEvents = lower == u"[events]";
            continue;
        }
        if (!inEvents) {
            continue;
        }
        if (lower.startsWith(u"format:")) {
            fields.clear();
            for (const QString& name : line.mid(line.indexOf(u':') + 1).split(u',')) {
                fields.append(trim(name).toLower());
            }
            continue;
        }
        if (!lower.startsWith(u"dialogue:") || fields.isEmpty()) {
            continue;
        }
        const QStringList parts = line.mid(line.indexOf(u':') + 1).split(u',');
        const qsizetype start = fields.indexOf(QStringLiteral("start"));
        const qsizetype end = fields.indexOf(QStringLiteral("end"));
        const qsizetype textAt = fields.indexOf(QStringLiteral("text"));
        if (start < 0 || end < 0 || textAt < 0 || std::max({start, end, textAt}) >= parts.size()) {
            continue;
        }
        QString text = parts.mid(textAt).join(u',');
        text.replace(QStringLiteral("\\N"), QStringLiteral("\n"));
        text.remove(override);
        text = trim(text);
        if (text.isEmpty()) {
            continue;
        }
        cues.append({static_cast<int>(cues.size()) + 1,
                     assTimestampToSrt(parts.at(start)) + kArrow + assTimestampToSrt(parts.at(end)), text});
    }
    return cues;
}

}  // namespace

QString assTimestampToSrt(const QString& time)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d+):(\\d{2}):(\\d{2})[.](\\d{1,3})$"));
    const QString trimmed = trim(time);
    const auto match = shape.match(trimmed);
    if (!match.hasMatch()) {
        QString plain = trimmed;
        return plain.replace(u'.', u',');
    }
    return match.captured(1).rightJustified(2, u'0') + u':' + match.captured(2) + u':' + match.captured(3) + u',' +
           match.captured(4).leftJustified(3, u'0');
}

QList<SubtitleSrtEntry> parseSubtitleSrt(const QString& content)
{
    QList<SubtitleSrtEntry> cues;
    for (const QString& block : blocksOf(content)) {
        const QStringList lines = block.split(u'\n');
        if (lines.size() < 3) {
            continue;
        }
        bool isNumber = false;
        const int index = trim(lines.at(0)).toInt(&isNumber);
        if (!isNumber) {
            continue;
        }
        const QString timing = trim(lines.at(1));
        if (!timing.contains(kArrow)) {
            continue;
        }
        QStringList textLines;
        for (qsizetype i = 2; i < lines.size(); ++i) {
            textLines.append(trim(lines.at(i)));
        }
        const QString text = trim(textLines.join(u'\n'));
        if (text.isEmpty()) {
            continue;
        }
        cues.append({index, timing, text});
    }
    return cues;
}

QList<SubtitleSrtEntry> parseSubtitleDocument(const QString& content, const QString& extension)
{
    QString kind = extension.toLower();
    if (kind.startsWith(u'.')) {
        kind.remove(0, 1);
    }
    if (kind == u"ass") {
        return parseAss(content);
    }
    if (kind == u"vtt") {
        return parseVtt(content);
    }
    return parseSubtitleSrt(content);
}

QString buildSubtitleSrt(const QList<SubtitleSrtEntry>& cues)
{
    QString out;
    int counter = 1;
    for (const SubtitleSrtEntry& cue : cues) {
        const QString text = trim(cue.text);
        if (text.isEmpty()) {
            continue;
        }
        out += QString::number(counter) + u'\n' + trim(cue.timing) + u'\n' + text + QStringLiteral("\n\n");
        ++counter;
    }
    return out;
}

}  // namespace tolvane::video_tools
