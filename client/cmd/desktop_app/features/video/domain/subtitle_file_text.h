#pragma once

// A subtitle file read as text for the codec: bounded in size, decoded by its byte-order mark
// (UTF-8, UTF-16 or UTF-32; UTF-8 without one), parsed off the caller's thread by whoever calls
// it there. A file that cannot be read as a subtitle document throws SubtitleFileRefused.

#include "features/video/domain/subtitle_srt_codec.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace tolvane::video_tools {

// The largest subtitle file read, in bytes. A feature film's cues are a few hundred kilobytes and
// heavily typeset ASS a few megabytes; the decoded text takes twice the file in memory.
inline constexpr qint64 kSubtitleFileLimit = 32 * 1024 * 1024;

class SubtitleFileRefused : public std::runtime_error {
public:
    enum class Reason { unreadable, tooLarge, notText, lineTooLong };
    explicit SubtitleFileRefused(Reason reason);
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// The whole file as text; throws SubtitleFileRefused.
QString readSubtitleFile(const QString& path, qint64 limit = kSubtitleFileLimit);

// The file read and parsed by its extension; throws SubtitleFileRefused.
QList<SubtitleSrtEntry> readSubtitleCues(const QString& path, qint64 limit = kSubtitleFileLimit);

}  // namespace tolvane::video_tools
