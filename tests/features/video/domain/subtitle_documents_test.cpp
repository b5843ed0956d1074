/*
 * Checks that SubRip, WebVTT and ASS documents become the same kind of cue list, with SubRip
 * times, numbers from 1 and texts without layout commands. Most tests hand text straight to
 * parseSubtitleDocument and compare whole cues, and several write the cues with buildSubtitleSrt
 * and parse them again. The file tests go through readSubtitleCues, which adds decoding and the
 * size and line limits and reports a refusal as an exception with a reason. The last test guards
 * the parsing time of a very wide ASS document.
 */
#include "features/video/domain/subtitle_file_text.h"
#include "features/video/domain/subtitle_srt_codec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::video_tools {
namespace {

using Cues = QList<SubtitleSrtEntry>;

// Cue times and texts as ffmpeg 5.1 reads them (`ffmpeg -i FILE -f srt -`) from the documents
// below, markup set aside: ffmpeg drops WebVTT voice and class tags (removed from ours for the
// comparison) and writes ASS styles as font tags (which the cues here leave out).
struct Reference {
    // The name appears in failure messages; the extension, dot included, selects the parser.
    const char* name;
    const char* extension;
    QString document;
    Cues cues;
};

// Takes the list by value, so the caller's cues keep their tags. The pattern matches opening and
// closing tags that start with v or c: "<v Ann>Welcome</v>" becomes "Welcome", while
// "<i>Second</i>" is left alone.
Cues withoutVttTags(Cues cues)
{
    static const QRegularExpression tag(QStringLiteral("</?[vc][^>]*>"));
    for (SubtitleSrtEntry& cue : cues) {
        cue.text.remove(tag);
    }
    return cues;
}

TEST(SubtitleDocuments, DocumentsReadAsFfmpegReadsThem)
{
    const Reference references[] = {
        // What ffmpeg itself writes as WebVTT: no hours under an hour.
        {"vtt without hours", ".vtt",
         QStringLiteral("WEBVTT\n\n00:01.500 --> 00:03.000\nHello there,\nmy friend\n\n"
                        "01:02.250 --> 01:04.000\n<i>Second</i> cue\n\n"
                        "01:00:00.000 --> 01:00:02.000\nPast the hour\n"),
         {{1, "00:00:01,500 --> 00:00:03,000", "Hello there,\nmy friend"},
          {2, "00:01:02,250 --> 00:01:04,000", "<i>Second</i> cue"},
          {3, "01:00:00,000 --> 01:00:02,000", "Past the hour"}}},
        // A header with metadata, two notes, identifiers, cue settings and tabs around the arrow.
        {"vtt with notes and settings", ".vtt",
         QStringLiteral("WEBVTT - Lecture notes\nKind: captions\nLanguage: en\n\n"
                        "NOTE This file was written by hand,\nand the note spans two lines.\n\n"
                        "intro\n00:01.000 --> 00:04.000 align:start position:10%,line-left line:0\n"
                        "<v Ann>Welcome to the lecture.</v>\n\nNOTE a second note\n\n"
                        "2\n00:05.250\t-->\t00:07.500 size:80.5%\nToday we look at\n<c.loud>three</c> things.\n\n"
                        "01:00:00.000 --> 01:00:02.000\nPast the hour\n"),
         {{1, "00:00:01,000 --> 00:00:04,000", "Welcome to the lecture."},
          {2, "00:00:05,250 --> 00:00:07,500", "Today we look at\nthree things."},
          {3, "01:00:00,000 --> 01:00:02,000", "Past the hour"}}},
        {"ass as ffmpeg writes it", ".ass",
         QStringLiteral("[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                        "Style: Default,Arial,16\n\n[Events]\n"
                        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                        "Dialogue: 0,0:00:01.50,0:00:03.00,Default,,0,0,0,,Hello there,\\Nmy friend\n"
                        "Dialogue: 0,0:01:02.25,0:01:04.00,Default,,0,0,0,,{\\i1}Second{\\i0} cue\n"
                        "Comment: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,not shown\n"
                        "Dialogue: 0,1:00:00.00,1:00:02.00,Default,,0,0,0,,Past the hour\n"),
         {{1, "00:00:01,500 --> 00:00:03,000", "Hello there,\nmy friend"},
          {2, "00:01:02,250 --> 00:01:04,000", "Second cue"},
          {3, "01:00:00,000 --> 01:00:02,000", "Past the hour"}}},
    };
    for (const Reference& r : references) {
        // The tags are removed for this comparison alone. The round trip below uses the cues as
        // parsed, so voice and class tags have to survive SubRip too.
        EXPECT_EQ(withoutVttTags(parseSubtitleDocument(r.document, QString::fromLatin1(r.extension))), r.cues) << r.name;
        // What the app writes from them reads back as the same cues.
        const Cues cues = parseSubtitleDocument(r.document, QString::fromLatin1(r.extension));
        EXPECT_EQ(parseSubtitleSrt(buildSubtitleSrt(cues)), cues) << r.name;
    }
}

TEST(SubtitleDocuments, WebVttStyleAndRegionBlocksAreNotCues)
{
    // Each block tests one way to mistake something for a cue. The note has an arrow and valid
    // times on its own first line, and the last block has a letter in its end time, so that cue is
    // dropped whole rather than kept with a guessed time.
    const QString doc = QStringLiteral(
        "WEBVTT\n\nSTYLE\n::cue(.loud) {\n  color: yellow;\n}\n\nREGION\nid:fred\nwidth:40%\n\n"
        "NOTE 00:09.000 --> 00:10.000 is only a note\n\n"
        "00:01.000 --> 00:02.000 region:fred\nHi\n\n00:03.000 --> 00:0x.000\nbroken time\n");
    EXPECT_EQ(parseSubtitleDocument(doc, ".vtt"), (Cues{{1, "00:00:01,000 --> 00:00:02,000", "Hi"}}));
    // The hour may have one digit and is padded to two; without an hour, 00 is put in front. The
    // fraction's point becomes SubRip's comma.
    EXPECT_EQ(vttTimestampToSrt(u"1:02:03.004"), QStringLiteral("01:02:03,004"));
    EXPECT_EQ(vttTimestampToSrt(u"02:03.004"), QStringLiteral("00:02:03,004"));
    // An empty result means the time was not accepted: minutes need two digits even when no hour
    // precedes them, and 61 seconds is out of range.
    EXPECT_TRUE(vttTimestampToSrt(u"2:03.004").isEmpty());
    EXPECT_TRUE(vttTimestampToSrt(u"00:61.000").isEmpty());
}

TEST(SubtitleDocuments, AssLineBreaksSoftBreaksAndHardSpaces)
{
    // The doubled backslashes are C++ escapes, so the parser sees \N, \n and \h. The override
    // block {\an8} must vanish from the text, and the hundredths become thousandths: 06.25 is
    // written as 06,250.
    const QString events = QStringLiteral(
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:01.50,0:00:03.00,Default,,0,0,0,,{\\an8}First line\\NSecond line\n"
        "Dialogue: 0,0:00:04.00,0:00:06.25,Default,Ann,0,0,0,,A soft\\nbreak, and 10\\hkm\n");
    // \h becomes a no-break space, U+00A0, which looks like an ordinary space in a failure message
    // but does not compare equal to one.
    const QString hardSpace(QChar(0x00A0));
    EXPECT_EQ(parseSubtitleDocument(QStringLiteral("[Script Info]\nWrapStyle: 0\n\n") + events, ".ass"),
              (Cues{{1, "00:00:01,500 --> 00:00:03,000", "First line\nSecond line"},
                    {2, "00:00:04,000 --> 00:00:06,250", "A soft break, and 10" + hardSpace + "km"}}));
    // Under wrap style 2 the renderer breaks at "\n" too.
    EXPECT_EQ(parseSubtitleDocument(QStringLiteral("[Script Info]\nWrapStyle: 2\n\n") + events, ".ass").at(1).text,
              "A soft\nbreak, and 10" + hardSpace + "km");
}

TEST(SubtitleDocuments, WrittenTextsNeverEndACueEarly)
{
    // A blank line ends a SubRip cue, so "second" would be lost from the cue if the text were
    // written as it stands. Empty lines and lines of nothing but spaces are therefore left out on
    // writing, and what reads back is the shortened text.
    const Cues translated{{1, "00:00:01,000 --> 00:00:02,000", "first\n\n  \nsecond"}};
    EXPECT_EQ(buildSubtitleSrt(translated), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nfirst\nsecond\n\n"));
    EXPECT_EQ(parseSubtitleSrt(buildSubtitleSrt(translated)).first().text, QStringLiteral("first\nsecond"));
}

class SubtitleFileTest : public ::testing::Test {
protected:
    // The QFile is destroyed on return, which closes and flushes it, so the path can be read at
    // once. Writing to a name again replaces the old content.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
    {
        // The return type must stay QByteArray: encode gives a lazy result that refers to this
        // local encoder, and the conversion on return does the encoding while the encoder still
        // exists.
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return encoder.encode(text);
    }
    // Runs the read and hands back the reason it was refused. Other exceptions pass through to
    // gtest.
    static SubtitleFileRefused::Reason refusal(const std::function<void()>& read)
    {
        try {
            read();
        } catch (const SubtitleFileRefused& refused) {
            return refused.reason();
        }
        // If nothing is thrown, the failure recorded here fails the test whatever is returned, so
        // a caller that expects "unreadable" cannot pass by accident.
        ADD_FAILURE() << "the file was read";
        return SubtitleFileRefused::Reason::unreadable;
    }
    QTemporaryDir dir;
};

TEST_F(SubtitleFileTest, FilesWithAByteOrderMarkAreReadInTheirEncoding)
{
    const QString srt = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n你好，世界\n");
    const Cues expected{{1, "00:00:01,000 --> 00:00:02,000", "你好，世界"}};
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf8}) {
        const QString path = write(QStringLiteral("cues.srt"), encoded(encoding, srt));
        EXPECT_EQ(readSubtitleCues(path), expected) << int(encoding);
    }
    // Without a mark the bytes are taken as UTF-8.
    EXPECT_EQ(readSubtitleCues(write(QStringLiteral("plain.srt"), srt.toUtf8())), expected);
    // In UTF-8 the byte E9 opens a three-byte sequence, and the line end after it cannot continue
    // one. The file is refused instead of being read with replacement characters.
    EXPECT_EQ(refusal([&] { readSubtitleCues(write(QStringLiteral("latin1.srt"), "1\n00:01 --> 00:02\ncaf\xe9\n")); }),
              SubtitleFileRefused::Reason::notText);
    EXPECT_EQ(refusal([&] { readSubtitleCues(dir.filePath(QStringLiteral("missing.srt"))); }),
              SubtitleFileRefused::Reason::unreadable);
}

TEST_F(SubtitleFileTest, FilesAndLinesOverTheirLimitsAreRefused)
{
    // One cue is 39 bytes. A hundred make 3900, over the limit of 1024 passed below, and twenty
    // make 780, which fits.
    const QByteArray cue = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n";
    EXPECT_EQ(refusal([&] { readSubtitleCues(write(QStringLiteral("big.srt"), cue.repeated(100)), 1024); }),
              SubtitleFileRefused::Reason::tooLarge);
    EXPECT_EQ(readSubtitleCues(write(QStringLiteral("small.srt"), cue.repeated(20)), 1024).size(), 20);
    // One line over the line limit, as SubRip, WebVTT and ASS: refused, not split on every comma.
    const QByteArray line = QByteArray("a,").repeated(kSubtitleLineLimit / 2 + 1);
    // Each "a," is two characters, so half the limit plus one of them passes the limit whether it
    // is even or odd. No size limit is passed for these files, so the default one must let them
    // through for the line limit to be what refuses them.
    const std::pair<const char*, QByteArray> oneLiners[] = {
        {"one.srt", "1\n00:00:01,000 --> 00:00:02,000\n" + line},
        {"one.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n" + line},
        {"one.ass", "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00," + line},
    };
    for (const auto& [name, bytes] : oneLiners) {
        EXPECT_EQ(refusal([&] { readSubtitleCues(write(QString::fromLatin1(name), bytes)); }),
                  SubtitleFileRefused::Reason::lineTooLong)
            << name;
    }
}

// A Format line of 64 Ki fields and many short Dialogue lines: the fields are looked up once per
// Format line, so this is linear in the document.
TEST(SubtitleDocuments, AWideAssFormatLineIsReadInLinearTime)
{
    // The 65535 filler fields put Start, End and Text at indexes 65535 to 65537. The line is about
    // 131,000 characters long, so the line limit has to stay above that for this document to be
    // read.
    QString doc = QStringLiteral("[Events]\nFormat: ") + QStringLiteral("f,").repeated(65535) +
                  QStringLiteral("Start,End,Text\n");
    // These lines hold a single field, so they have no times and give no cue. Looking up the
    // columns anew for each would cost about 200,000 times 65,538 steps, some 13 billion.
    doc += QStringLiteral("Dialogue: 0\n").repeated(200000);
    // The 65535 commas make as many empty fields, which lines the times and the text up with the
    // Format line's last three names.
    doc += QStringLiteral("Dialogue: ") + QStringLiteral(",").repeated(65535) + QStringLiteral("0:00:01.00,0:00:02.00,last\n");
    QElapsedTimer timer;
    // Started after the document is built, so that the parsing alone is timed. Ten seconds is a
    // wide margin for slow machines, yet far too short for the repeated lookup.
    timer.start();
    const Cues cues = parseSubtitleDocument(doc, ".ass");
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(cues, (Cues{{1, "00:00:01,000 --> 00:00:02,000", "last"}}));
}

}  // namespace
}  // namespace tolvane::video_tools
