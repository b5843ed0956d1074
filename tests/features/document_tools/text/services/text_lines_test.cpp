#include "features/document_tools/text/services/text_lines.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// The lines as diff counts them: split at every feed, where a final feed ends the last line and
// starts none.
QStringList diffLines(const QString& text)
{
    QStringList lines = text.isEmpty() ? QStringList{} : text.split(u'\n');
    if (text.endsWith(u'\n')) {
        lines.removeLast();
    }
    return lines;
}

// A line with its feed where it has one: only the last line of a text can lack it.
QString withEnd(const QString& text, const QStringList& lines, qsizetype i)
{
    return lines.at(i) + (i + 1 < lines.size() || text.endsWith(u'\n') ? u"\n"_s : QString());
}

TEST(TextLinesTest, SplitsAtEveryFeedAsDiffCountsLines)
{
    const QString cases[] = {u""_s, u"\n"_s, u"\n\n"_s, u"a"_s, u"abc\n"_s, u"abcd\nefgh\n"_s, u"\r\n\r\n"_s,
                             u"no feed in a line longer than one word"_s};
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const TextLines lines(text);
        const QStringList expected = diffLines(text);
        ASSERT_EQ(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines.at(i), expected.at(i));
            EXPECT_EQ(lines.withEnd(i), withEnd(text, expected, i));
        }
    }
    const TextLines lines(u"one\ntwo\n\nfour"_s);
    EXPECT_EQ(lines.span(1, 3), u"two\n\nfour"_s);
    EXPECT_EQ(lines.span(0, 4), u"one\ntwo\n\nfour"_s);
    const TextLines ended(u"one\ntwo\n"_s);
    ASSERT_EQ(ended.size(), 2);
    EXPECT_EQ(ended.span(0, 2), u"one\ntwo"_s);
    // The same text with and without the feed that ends it: not the same last line.
    EXPECT_NE(ended.hashAt(1), TextLines(u"two"_s).hashAt(0));
    EXPECT_EQ(ended.hashAt(1), TextLines(u"two\n"_s).hashAt(0));
}

TEST(TextLinesTest, EveryLineAtEveryPlaceAndItsHashFollowsOnlyItsText)
{
    // Text is read four code units at a time: lines of every short length, starting at every place
    // within a word and near the text's end, with units that differ from "\n" in one byte or in
    // the lane above it.
    const char16_t alphabet[] = {u'a', u'\n', u'\n', u'\r', u'\0', char16_t(0x0A0A), char16_t(0x0A00), char16_t(0x8000),
                                 char16_t(0xFFFF), char16_t(0xD83D), char16_t(0xDE00), char16_t(0x000B)};
    std::mt19937 random(20270103);
    QHash<QString, std::uint32_t> hashes;
    for (int round = 0; round < 4000; ++round) {
        QString text;
        for (int length = int(random() % 40); length > 0; --length) {
            text += QChar(alphabet[random() % std::size(alphabet)]);
        }
        SCOPED_TRACE(round);
        const TextLines lines(text);
        const QStringList expected = diffLines(text);
        ASSERT_EQ(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines.at(i), expected.at(i));
            const QString line = withEnd(text, expected, i);
            ASSERT_EQ(lines.withEnd(i), line);
            const auto known = hashes.constFind(line);
            if (known == hashes.cend()) {
                hashes.insert(line, lines.hashAt(i));
            } else {
                ASSERT_EQ(lines.hashAt(i), *known) << "the same line hashed apart at another place";
            }
        }
    }
    // Lines that differ in one unit, or only in how many NULs they end with, are not the same.
    const TextLines close(u"abcdefgh\nabcdefgi\nabcd\nabcd\0\nabcd\0\0\0\0"_s);
    ASSERT_EQ(close.size(), 5);
    for (qsizetype i = 0; i < close.size(); ++i) {
        EXPECT_TRUE(TextLines::same(close.at(i), close.at(i)));
        for (qsizetype j = i + 1; j < close.size(); ++j) {
            EXPECT_FALSE(TextLines::same(close.at(i), close.at(j))) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace tolvane
