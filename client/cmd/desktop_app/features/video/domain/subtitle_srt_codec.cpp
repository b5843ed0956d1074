#include "features/video/domain/subtitle_srt_codec.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace tolvane::video_tools {

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// White space at both ends, the byte-order mark included, so a document that starts with one
// reads like one without it.
QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isTrimmed(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

QString trim(const QString& text)
{
    return trimmed(QStringView(text)).toString();
}

const QString kArrow = QStringLiteral(" --> ");

void checkLine(QStringView line)
{
    if (line.size() > kSubtitleLineLimit) {
        throw SubtitleLineTooLong();
    }
}

// The lines of a document in place. SubRip and WebVTT end a line at CR LF, CR or LF; ASS only at
// LF (a CR before it is trimmed with the line). After a final line end comes one empty line, as a
// split would give.
class LineReader {
public:
    LineReader(QStringView text, bool crEndsLine) : text_(text), crEndsLine_(crEndsLine) {}

    // The next line, and whether a line end follows it; false after the last line.
    bool next(QStringView& line, bool& ended)
    {
        if (done_) {
            return false;
        }
        qsizetype end = pos_;
        while (end < text_.size() && text_.at(end) != u'\n' && !(crEndsLine_ && text_.at(end) == u'\r')) {
            ++end;
        }
        line = text_.sliced(pos_, end - pos_);
        checkLine(line);
        ended = end < text_.size();
        if (!ended) {
            done_ = true;
            return true;
        }
        pos_ = end + (text_.at(end) == u'\r' && end + 1 < text_.size() && text_.at(end + 1) == u'\n' ? 2 : 1);
        return true;
    }

private:
    QStringView text_;
    bool crEndsLine_;
    qsizetype pos_ = 0;
    bool done_ = false;
};

// Blocks of lines separated by blank or white-space-only lines. A blank line separates only
// between two line ends: one on the document's first line, or after its last line end, belongs
// to its block.
template <typename OnBlock>
void forEachBlock(QStringView content, OnBlock onBlock)
{
    LineReader reader(content, true);
    QList<QStringView> block;
    QStringView line;
    bool ended = false;
    bool first = true;
    while (reader.next(line, ended)) {
        const bool separator = !first && ended && trimmed(line).isEmpty();
        first = false;
        if (separator) {
            if (!block.isEmpty()) {
                onBlock(block);
                block.clear();
            }
            continue;
        }
        block.append(line);
    }
    if (!block.isEmpty()) {
        onBlock(block);
    }
}

// Trimmed lines joined by LF and trimmed as a whole.
QString joinTrimmed(const QList<QStringView>& lines, qsizetype from)
{
    QString text;
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (i > from) {
            text += u'\n';
        }
        text += trimmed(lines.at(i));
    }
    return trim(text);
}

bool startsWithKeyword(QStringView line, QStringView keyword)
{
    return line.startsWith(keyword) && (line.size() == keyword.size() || line.at(keyword.size()).isSpace());
}

QList<SubtitleSrtEntry> parseVtt(const QString& content)
{
    QList<SubtitleSrtEntry> cues;
    forEachBlock(QStringView(content), [&cues](const QList<QStringView>& block) {
        QList<QStringView> lines;
        for (const QStringView raw : block) {
            const QStringView line = trimmed(raw);
            if (!line.isEmpty() && line != u"WEBVTT") {
                lines.append(line);
            }
        }
        // Comments, style sheets and region definitions are blocks of their own, never cues.
        if (lines.isEmpty() || startsWithKeyword(lines.first(), u"NOTE") ||
            startsWithKeyword(lines.first(), u"STYLE") || startsWithKeyword(lines.first(), u"REGION")) {
            return;
        }
        const auto timeLine = std::find_if(lines.cbegin(), lines.cend(),
                                           [](QStringView line) { return line.contains(u"-->"); });
        if (timeLine == lines.cend() || timeLine == lines.cend() - 1) {
            return;
        }
        // Start, arrow and end separated by spaces or tabs; cue settings after the end are dropped.
        const QList<QStringView> tokens = timeLine->split(u' ', Qt::SkipEmptyParts);
        QList<QStringView> words;
        for (const QStringView token : tokens) {
            for (const QStringView word : token.split(u'\t', Qt::SkipEmptyParts)) {
                words.append(word);
            }
        }
        if (words.size() < 3 || words.at(1) != u"-->") {
            return;
        }
        const QString start = vttTimestampToSrt(words.at(0));
        const QString end = vttTimestampToSrt(words.at(2));
        if (start.isEmpty() || end.isEmpty()) {
            return;
        }
        const QString text = joinTrimmed(lines, timeLine - lines.cbegin() + 1);
        if (!text.isEmpty()) {
            cues.append({static_cast<int>(cues.size()) + 1, start + kArrow + end, text});
        }
    });
    return cues;
}

// Where the Format line of the events puts the three fields a cue needs, found once per Format
// line: a Dialogue line is then cut at its first few commas only.
struct AssFormat {
    qsizetype start = -1;
    qsizetype end = -1;
    qsizetype text = -1;
    bool seen = false;

    bool usable() const { return start >= 0 && end >= 0 && text >= 0; }
};

AssFormat assFormat(QStringView names)
{
    AssFormat format;
    format.seen = true;
    qsizetype position = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype comma = names.indexOf(u',', from);
        const QStringView name = trimmed(names.sliced(from, (comma < 0 ? names.size() : comma) - from));
        qsizetype* slot = nullptr;
        if (name.compare(u"start", Qt::CaseInsensitive) == 0) {
            slot = &format.start;
        } else if (name.compare(u"end", Qt::CaseInsensitive) == 0) {
            slot = &format.end;
        } else if (name.compare(u"text", Qt::CaseInsensitive) == 0) {
            slot = &format.text;
        }
        if (slot != nullptr && *slot < 0) {
            *slot = position;
        }
        if (comma < 0) {
            return format;
        }
        ++position;
        from = comma + 1;
    }
}

// A Dialogue text for SubRip: override blocks ("{\i1}") removed, "\N" a line break, "\n" a line
// break only under wrap style 2 (elsewhere the renderer makes it a space), "\h" a hard space.
QString assText(QStringView raw, bool softBreaksBreak)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'{') {
            const qsizetype close = raw.indexOf(u'}', i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        } else if (c == u'\\' && i + 1 < raw.size()) {
            const QChar escape = raw.at(i + 1);
            if (escape == u'N' || escape == u'n' || escape == u'h') {
                text += escape == u'N' ? QChar(u'\n') : escape == u'h' ? QChar(0x00A0)
                        : softBreaksBreak                       ? QChar(u'\n')
                                                                : QChar(u' ');
                ++i;
                continue;
            }
        }
        text += c;
    }
    return trim(text);
}

QList<SubtitleSrtEntry> parseAss(const QString& content)
{
    QList<SubtitleSrtEntry> cues;
    enum class Section { other, scriptInfo, events } section = Section::other;
    AssFormat format;
    bool softBreaksBreak = false;
    LineReader reader(content, false);
    QStringView raw;
    bool ended = false;
    while (reader.next(raw, ended)) {
        const QStringView line = trimmed(raw);
        if (line.startsWith(u'[')) {
            section = line.compare(u"[events]", Qt::CaseInsensitive) == 0        ? Section::events
                      : line.compare(u"[script info]", Qt::CaseInsensitive) == 0 ? Section::scriptInfo
                                                                                 : Section::other;
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (section == Section::scriptInfo && line.startsWith(u"wrapstyle:", Qt::CaseInsensitive)) {
            softBreaksBreak = trimmed(line.sliced(colon + 1)) == u"2";
            continue;
        }
        if (section != Section::events) {
            continue;
        }
        if (line.startsWith(u"format:", Qt::CaseInsensitive)) {
            format = assFormat(line.sliced(colon + 1));
            continue;
        }
        if (!line.startsWith(u"dialogue:", Qt::CaseInsensitive) || !format.usable()) {
            continue;
        }
        // The start of every field up to the text's; the text runs to the end, commas and all.
        const QStringView payload = line.sliced(colon + 1);
        const qsizetype needed = std::max({format.start, format.end, format.text});
        QList<qsizetype> fieldStarts{0};
        for (qsizetype from = 0; fieldStarts.size() <= needed;) {
            const qsizetype comma = payload.indexOf(u',', from);
            if (comma < 0) {
                break;
            }
            fieldStarts.append(comma + 1);
            from = comma + 1;
        }
        if (fieldStarts.size() <= needed) {
            continue;
        }
        const auto field = [&](qsizetype at) {
            const qsizetype begin = fieldStarts.at(at);
            const qsizetype comma = payload.indexOf(u',', begin);
            return payload.sliced(begin, (comma < 0 ? payload.size() : comma) - begin).toString();
        };
        const QString text = assText(payload.sliced(fieldStarts.at(format.text)), softBreaksBreak);
        if (text.isEmpty()) {
            continue;
        }
        cues.append({static_cast<int>(cues.size()) + 1,
                     assTimestampToSrt(field(format.start)) + kArrow + assTimestampToSrt(field(format.end)), text});
    }
    return cues;
}

}  // namespace

QString assTimestampToSrt(const QString& time)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d+):(\\d{2}):(\\d{2})[.](\\d{1,3})$"));
    const QString trimmedTime = trim(time);
    const auto match = shape.match(trimmedTime);
    if (!match.hasMatch()) {
        QString plain = trimmedTime;
        return plain.replace(u'.', u',');
    }
    return match.captured(1).rightJustified(2, u'0') + u':' + match.captured(2) + u':' + match.captured(3) + u',' +
           match.captured(4).leftJustified(3, u'0');
}

QString vttTimestampToSrt(QStringView time)
{
    static const QRegularExpression shape(QStringLiteral("^(?:(\\d+):)?([0-5]\\d):([0-5]\\d)[.](\\d{3})$"));
    const auto match = shape.match(time);
    if (!match.hasMatch()) {
        return {};
    }
    const QString hours = match.hasCaptured(1) ? match.captured(1) : QStringLiteral("0");
    return hours.rightJustified(2, u'0') + u':' + match.captured(2) + u':' + match.captured(3) + u',' +
           match.captured(4);
}

QList<SubtitleSrtEntry> parseSubtitleSrt(const QString& content)
{
    QList<SubtitleSrtEntry> cues;
    forEachBlock(QStringView(content), [&cues](const QList<QStringView>& lines) {
        if (lines.size() < 3) {
            return;
        }
        bool isNumber = false;
        const int index = trimmed(lines.at(0)).toInt(&isNumber);
        if (!isNumber) {
            return;
        }
        const QStringView timing = trimmed(lines.at(1));
        if (!timing.contains(kArrow)) {
            return;
        }
        const QString text = joinTrimmed(lines, 2);
        if (!text.isEmpty()) {
            cues.append({index, timing.toString(), text});
        }
    });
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
        QString text;
        for (const QStringView line : QStringView(cue.text).split(u'\n')) {
            if (!trimmed(line).isEmpty()) {
                if (!text.isEmpty()) {
                    text += u'\n';
                }
                text += line;
            }
        }
        text = trim(text);
        if (text.isEmpty()) {
            continue;
        }
        out += QString::number(counter) + u'\n' + trim(cue.timing) + u'\n' + text + QStringLiteral("\n\n");
        ++counter;
    }
    return out;
}

}  // namespace tolvane::video_tools
