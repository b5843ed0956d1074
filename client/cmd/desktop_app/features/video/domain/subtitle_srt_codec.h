#pragma once

// SubRip, WebVTT and ASS documents read into one flat list of cues, and cues written back as
// SubRip. Pure functions on text: malformed blocks are skipped, never reported. The parsers walk
// the text in place (one pass, no copy of the document), so their memory is the cues they return.
//
//   auto cues = parseSubtitleDocument(text, ".vtt");
//   QString srt = buildSubtitleSrt(cues);   // numbered 1, 2, 3 ...

#include <QList>
#include <QString>

#include <stdexcept>

namespace tolvane::video_tools {

struct SubtitleSrtEntry {
    int index = 0;
    QString timing;  // "00:00:01,000 --> 00:00:02,000"
    QString text;    // lines joined by LF, trimmed, never empty

    bool operator==(const SubtitleSrtEntry&) const = default;
};

// The longest line a subtitle document may have, in characters. Real cues are a few hundred
// characters and ASS drawings a few ten thousand; a longer line is not a subtitle.
inline constexpr qsizetype kSubtitleLineLimit = 1024 * 1024;

// Thrown by the parsers for a line over kSubtitleLineLimit.
class SubtitleLineTooLong : public std::runtime_error {
public:
    SubtitleLineTooLong() : std::runtime_error("a line of the subtitle document is over the line limit") {}
};

// `extension` with its dot as a path library returns it; "ass" and "vtt" pick their parsers,
// everything else is read as SubRip. The content is never sniffed.
QList<SubtitleSrtEntry> parseSubtitleDocument(const QString& content, const QString& extension);
QList<SubtitleSrtEntry> parseSubtitleSrt(const QString& content);
// Blank lines inside a text are dropped: in SubRip they would end the cue.
QString buildSubtitleSrt(const QList<SubtitleSrtEntry>& cues);

// ASS "0:00:01.50" as SubRip "00:00:01,500"; anything else with its dots made commas.
QString assTimestampToSrt(const QString& time);
// A WebVTT time ("01:02.500" or "1:01:02.500") as SubRip "00:01:02,500"; empty when it is not one.
QString vttTimestampToSrt(QStringView time);

}  // namespace tolvane::video_tools
