#pragma once

// SubRip, WebVTT and ASS documents read into one flat list of cues, and cues written back as
// SubRip. Pure functions on text: malformed blocks are skipped, never reported.
//
//   auto cues = parseSubtitleDocument(text, ".vtt");
//   QString srt = buildSubtitleSrt(cues);   // numbered 1, 2, 3 ...

#include <QList>
#include <QString>

namespace tolvane::video_tools {

struct SubtitleSrtEntry {
    int index = 0;
    QString timing;  // "00:00:01,000 --> 00:00:02,000"
    QString text;    // lines joined by LF, trimmed, never empty

    bool operator==(const SubtitleSrtEntry&) const = default;
};

// `extension` with its dot as a path library returns it; "ass" and "vtt" pick their parsers,
// everything else is read as SubRip. The content is never sniffed.
QList<SubtitleSrtEntry> parseSubtitleDocument(const QString& content, const QString& extension);
QList<SubtitleSrtEntry> parseSubtitleSrt(const QString& content);
QString buildSubtitleSrt(const QList<SubtitleSrtEntry>& cues);

// ASS "0:00:01.50" as SubRip "00:00:01,500"; anything else with its dots made commas.
QString assTimestampToSrt(const QString& time);

}  // namespace tolvane::video_tools
