#pragma once

#include <QList>
#include <QString>

namespace tolvane {

// One cue of a SubRip file: its number as written, its time line (not parsed) and its text.
struct SubtitleEntry {
    int index = 0;
    QString timeCode;
    QString sourceText;
    QString translatedText;
    bool isTranslated = false;

    bool operator==(const SubtitleEntry&) const = default;
};

// The cues of a SubRip text: blocks split at empty lines (a line of spaces does not split), each
// with a number line, a time line holding "-->" and at least one text line; other blocks are
// skipped. Numbers are kept as written, in file order.
QList<SubtitleEntry> parseSrt(const QString& text);

// Number, time line and translated text, each followed by a line feed.
QString toSrtString(const SubtitleEntry& entry);
// Every cue's toSrtString joined by one line feed (LF only, no byte-order mark).
QString toSrtContent(const QList<SubtitleEntry>& entries);

// "<base name without extension>_translated.srt", or "subtitle_translated.srt" without a name.
QString translatedSrtName(const QString& loadedFileName);

} // namespace tolvane
