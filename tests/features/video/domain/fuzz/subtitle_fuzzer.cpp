// Subtitle files as the subtitle pages read them: the bytes decoded by their byte-order mark (UTF-8
// without one), then read as SubRip, WebVTT and ASS. No parser may crash or throw anything but the line limit; every
// cue has a time line and a text; and cues written back as SubRip read back as the same cues
// (numbered anew), so a converted file loses nothing the codec kept.
#include "features/video/domain/subtitle_file_text.h"
#include "features/video/domain/subtitle_srt_codec.h"
#include "fuzz_check.h"

#include <QDir>
#include <QStringConverter>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

using tolvane::video_tools::SubtitleSrtEntry;
using Cues = QList<SubtitleSrtEntry>;

// One folder per process, removed at exit.
const QString& inputPath()
{
    // Memory-backed where the system has it.
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QTemporaryDir folder(base + QStringLiteral("/subtitle-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("input.srt"));
    return path;
}

void checkCues(const Cues& cues)
{
    for (const SubtitleSrtEntry& cue : cues) {
        TOLVANE_FUZZ_CHECK(!cue.text.isEmpty(), "a cue without text");
        TOLVANE_FUZZ_CHECK(cue.timing.contains(QStringLiteral(" --> ")), "a cue without a time line");
    }
}

// SubRip written from cues whose texts and times hold no line end of their own reads back as them.
void checkRoundTrip(const Cues& cues)
{
    const Cues again = tolvane::video_tools::parseSubtitleSrt(tolvane::video_tools::buildSubtitleSrt(cues));
    TOLVANE_FUZZ_CHECK(again.size() == cues.size(), "SubRip written from cues reads back as other cues");
    for (qsizetype i = 0; i < cues.size(); ++i) {
        TOLVANE_FUZZ_CHECK(again.at(i).index == i + 1, "SubRip written from cues is numbered otherwise");
        TOLVANE_FUZZ_CHECK(again.at(i).timing == cues.at(i).timing, "a cue's time changes through SubRip");
        TOLVANE_FUZZ_CHECK(again.at(i).text == cues.at(i).text, "a cue's text changes through SubRip");
    }
}

void parse(const QString& text, const char* extension, bool roundTrips)
{
    try {
        const Cues cues = tolvane::video_tools::parseSubtitleDocument(text, QString::fromLatin1(extension));
        checkCues(cues);
        if (roundTrips) {
            checkRoundTrip(cues);
        }
    } catch (const tolvane::video_tools::SubtitleLineTooLong&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    if (QStringConverter::encodingForData(bytes)) {
        // A byte-order mark: read through a file as the pages do, so the decoding by the mark is
        // covered too (files cost the run most of its time, so only these take that way).
        QFile file(inputPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::abort();
        }
        file.close();
        try {
            text = tolvane::video_tools::readSubtitleFile(inputPath());
        } catch (const tolvane::video_tools::SubtitleFileRefused& refused) {
            TOLVANE_FUZZ_CHECK(refused.reason() == tolvane::video_tools::SubtitleFileRefused::Reason::notText,
                               "a small readable file refused for another reason than its text");
            return 0;
        }
    } else {
        text = QString::fromUtf8(bytes);
    }
    // SubRip and WebVTT lines end at CR or LF, so their cues carry no line end into SubRip; an ASS
    // line ends only at LF and may carry a CR in a field.
    parse(text, ".srt", true);
    parse(text, ".vtt", true);
    parse(text, ".ass", false);
    return 0;
}
