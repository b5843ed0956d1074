#include "features/video/domain/subtitle_file_text.h"

#include "core/file/utils/unicode_text.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane::video_tools {

namespace {

const char* reasonText(SubtitleFileRefused::Reason reason)
{
    switch (reason) {
    case SubtitleFileRefused::Reason::unreadable:
        return "cannot read the subtitle file";
    case SubtitleFileRefused::Reason::tooLarge:
        return "the subtitle file is over the size limit";
    case SubtitleFileRefused::Reason::notText:
        return "the subtitle file is not UTF-8 or UTF-16 text";
    case SubtitleFileRefused::Reason::lineTooLong:
        return "a line of the subtitle file is over the line limit";
    }
    return "cannot read the subtitle file";
}

}  // namespace

SubtitleFileRefused::SubtitleFileRefused(Reason reason) : std::runtime_error(reasonText(reason)), reason_(reason) {}

QString readSubtitleFile(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw SubtitleFileRefused(SubtitleFileRefused::Reason::unreadable);
    }
    // Read one byte past the limit rather than trust the size a special file reports.
    if (file.size() > limit) {
        throw SubtitleFileRefused(SubtitleFileRefused::Reason::tooLarge);
    }
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        throw SubtitleFileRefused(SubtitleFileRefused::Reason::tooLarge);
    }
    // Editors on some systems save subtitles as UTF-16 with a byte-order mark; without a mark the
    // bytes must be UTF-8, and are refused rather than guessed.
    std::optional<QString> text = decodeUnicodeText(bytes);
    if (!text) {
        throw SubtitleFileRefused(SubtitleFileRefused::Reason::notText);
    }
    return *std::move(text);
}

QList<SubtitleSrtEntry> readSubtitleCues(const QString& path, qint64 limit)
{
    const QString text = readSubtitleFile(path, limit);
    try {
        return parseSubtitleDocument(text, QStringLiteral(".") + QFileInfo(path).suffix());
    } catch (const SubtitleLineTooLong&) {
        throw SubtitleFileRefused(SubtitleFileRefused::Reason::lineTooLong);
    }
}

}  // namespace tolvane::video_tools
