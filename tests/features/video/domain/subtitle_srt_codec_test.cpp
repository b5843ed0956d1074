/*
 * Pins how subtitle text is read into numbered cues and written back. Each document is a literal
 * fed to a parser, and the cues that come out are compared whole, so number, time line and text
 * must all match. SubRip text goes straight to its parser, while WebVTT and ASS pass through
 * parseSubtitleDocument, which picks the reader by file extension and gives back times in the
 * SubRip form. The last test joins both directions by parsing what the writer produced.
 */
#include "features/video/domain/subtitle_srt_codec.h"

#include <gtest/gtest.h>

namespace tolvane::video_tools {
namespace {

using Cues = QList<SubtitleSrtEntry>;

TEST(SubtitleSrtCodec, SubRipBlocksNeedANumberATimeLineAndText)
{
    // Two of the six blocks survive. The first keeps the position text after its end time and
    // loses the spaces around each text line; the last keeps its own number 3, so reading does not
    // renumber.
    const QString doc = QStringLiteral(
        "1\n00:00:01,000 --> 00:00:02,000 X1:10\n  Hello  \nWorld\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\n\n"          // number and time only
        "x\n00:00:05,000 --> 00:00:06,000\nnot a number\n\n"
        "4\n00:00:07,000-->00:00:08,000\nno spaces\n\n"
        "7\n00:00:09,000 --> 00:00:10,000\n   \n \t \n\n"  // blank text
        "3\n00:00:11,000 --> 00:00:12,000\nlast\n");
    EXPECT_EQ(parseSubtitleSrt(doc),
              (Cues{{1, "00:00:01,000 --> 00:00:02,000 X1:10", "Hello\nWorld"}, {3, "00:00:11,000 --> 00:00:12,000", "last"}}));

    const QString one = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    const Cues expected{{1, "00:00:01,000 --> 00:00:02,000", "Hi"}};
    // Windows and old Mac line ends, a byte order mark and leading empty lines all give the same
    // cue as the plain text.
    EXPECT_EQ(parseSubtitleSrt(QString(one).replace("\n", "\r\n")), expected);
    EXPECT_EQ(parseSubtitleSrt(QString(one).replace("\n", "\r")), expected);
    EXPECT_EQ(parseSubtitleSrt(QChar(0xFEFF) + one), expected);
    EXPECT_EQ(parseSubtitleSrt("\n\n" + one), expected);
    // A line holding a space is not an empty line, so it starts the block and stands where the
    // number is expected. The whole block is dropped.
    EXPECT_TRUE(parseSubtitleSrt(" \n" + one).isEmpty());
}

TEST(SubtitleSrtCodec, WebVttDropsHeaderIdentifiersAndCueSettings)
{
    // Cues are counted from 1 as they are kept, and the identifier "intro" is not used. A time
    // without hours gains them, 01:02.500 becoming 00:01:02,500, and the closing cue is dropped
    // for having no text.
    const QString doc = QStringLiteral(
        "WEBVTT\n\nNOTE a note\n\nintro\n00:00:01.000 --> 00:00:04.000 align:start line:0\n<v Ann>Hi</v>\n\n"
        "01:02.500 --> 01:04.000\nshort\ntimes\n\n00:00:05.000 --> 00:00:06.000\n");
    const Cues expected{{1, "00:00:01,000 --> 00:00:04,000", "<v Ann>Hi</v>"},
                        {2, "00:01:02,500 --> 00:01:04,000", "short\ntimes"}};
    EXPECT_EQ(parseSubtitleDocument(doc, ".Vtt"), expected);
    EXPECT_EQ(parseSubtitleDocument(QString(doc).replace("\n", "\r\n"), ".vtt"), expected);
}

TEST(SubtitleSrtCodec, AssEventsKeepCommasAndLoseOverrideTags)
{
    // Dialogue lines count only inside the events section and after its Format line, which gives
    // the column order. Text is the last column, so it takes the rest of the line with its commas.
    // The second event is empty once its tag is removed and yields no cue.
    const QString doc = QStringLiteral(
        "[Script Info]\nTitle: x\nDialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,outside\n"
        "[EVENTS]\nDialogue: 0,0:00:00.00,0:00:01.00,before format\n"
        "Format: Start, End, Text\n"
        "Dialogue: 0:00:01.50,0:00:03.4,{\\i1}Hi{\\i0}\\Nthere, you\n"
        "Dialogue: 123:00:00.00,1:2:3,{\\b1}\n"
        "Comment: 0:00:05.00,0:00:06.00,ignored\n"
        "[V4+ Styles]\nDialogue: 0:00:07.00,0:00:08.00,styles\n");
    EXPECT_EQ(parseSubtitleDocument(doc, ".ASS"), (Cues{{1, "00:00:01,500 --> 00:00:03,400", "Hi\nthere, you"}}));
    // The same text under another extension, or under none, gives no cues: the content is not used
    // to guess the format.
    EXPECT_TRUE(parseSubtitleDocument(doc, ".ssa").isEmpty());
    EXPECT_TRUE(parseSubtitleDocument(doc, "").isEmpty());

    EXPECT_EQ(assTimestampToSrt(" 0:00:01.50 "), QStringLiteral("00:00:01,500"));
    EXPECT_EQ(assTimestampToSrt("1:02:03.4"), QStringLiteral("01:02:03,400"));
    EXPECT_EQ(assTimestampToSrt("123:00:00.00"), QStringLiteral("123:00:00,000"));
    // One-digit minutes and seconds do not fit the expected shape, so nothing is padded and just
    // the point becomes a comma.
    EXPECT_EQ(assTimestampToSrt("1:2:3.4"), QStringLiteral("1:2:3,4"));
}

TEST(SubtitleSrtCodec, WritingRenumbersAndSkipsBlankTexts)
{
    // The blank middle cue uses up no number, so 5 and 9 are written as 1 and 2.
    const Cues cues{{5, " 00:00:01,000 --> 00:00:02,000 ", " one\ntwo "}, {6, "00:00:03,000 --> 00:00:04,000", "  "},
                    {9, "00:00:05,000 --> 00:00:06,000", "three"}};
    EXPECT_EQ(buildSubtitleSrt(cues), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\none\ntwo\n\n"
                                                     "2\n00:00:05,000 --> 00:00:06,000\nthree\n\n"));
    EXPECT_EQ(buildSubtitleSrt({}), QString());
    EXPECT_EQ(parseSubtitleSrt(buildSubtitleSrt(cues)).size(), 2);
}

}  // namespace
}  // namespace tolvane::video_tools
