/*
 * Pins the counting rules of the document statistics with small texts whose results can be worked
 * out by hand. One text passes through analyzeText, and the resulting DocumentStats is then
 * checked field by field, as a reading time text or as the lines of the report. The frequent terms
 * come from a separate call on the text and do not use those statistics.
 */
#include "features/document_tools/text/services/document_stats_service.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The rows below fill the fields by position, so the order here must stay that of the numbers in
// the table.
struct StatsCase {
    const char* name;
    QString text;
    int total, withoutSpaces, words, lines, paragraphs, sentences;
};

TEST(DocumentStatsTest, CountsTextsByTheirRules)
{
    const QString emoji = QString::fromUcs4(U"a 😀");
    // Lengths are in UTF-16 units: the emoji takes two, so that text has 4 characters, 3 without
    // the space. Lines are the feeds plus one, except that an empty text has none: "a\n" has 2. A
    // line holding only a space parts paragraphs like an empty one. A run of marks ends one
    // sentence, and text without marks is still one sentence. Each Chinese character is a word of
    // its own, which gives 4 for the Chinese row.
    const StatsCase cases[] = {
        {"empty", QString(), 0, 0, 0, 0, 0, 0},
        {"hello", QStringLiteral("Hello world"), 11, 10, 2, 1, 1, 1},
        {"chinese", QStringLiteral("你好，世界。"), 6, 6, 4, 1, 1, 1},
        {"trailing feed", QStringLiteral("a\n"), 2, 1, 1, 2, 1, 1},
        {"blank lines", QStringLiteral("a\n\n\nb"), 5, 2, 2, 4, 2, 1},
        {"space between feeds", QStringLiteral("a\n \nb"), 5, 2, 2, 3, 2, 1},
        {"one feed", QStringLiteral("a\nb"), 3, 2, 2, 2, 1, 1},
        {"mark runs", QStringLiteral("Wait... What?!"), 14, 13, 2, 1, 1, 2},
        {"apostrophes", QStringLiteral("don't rock'n'roll abc123def"), 27, 25, 5, 1, 1, 1},
        {"emoji", emoji, 4, 3, 1, 1, 1, 1},
        {"ideographic space", QStringLiteral("a\u3000b\u00a0c"), 5, 3, 3, 1, 1, 1},
    };
    for (const StatsCase& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const DocumentStats s = DocumentStatsService::instance().analyzeText(c.text);
        EXPECT_EQ(s.totalCharacters, c.total);
        EXPECT_EQ(s.charactersWithoutSpaces, c.withoutSpaces);
        EXPECT_EQ(s.wordCount, c.words);
        EXPECT_EQ(s.lineCount, c.lines);
        EXPECT_EQ(s.paragraphCount, c.paragraphs);
        EXPECT_EQ(s.sentenceCount, c.sentences);
    }
}

TEST(DocumentStatsTest, ClassesLinesAndReadingTime)
{
    const DocumentStats hello = DocumentStatsService::instance().analyzeText(QStringLiteral("Hello world"));
    EXPECT_EQ(hello.englishLetters, 10);
    EXPECT_DOUBLE_EQ(hello.readingTimeMinutes, 0.01);
    EXPECT_EQ(hello.longestLineLength, 11);
    EXPECT_DOUBLE_EQ(hello.averageLineLength, 11.0);
    EXPECT_EQ(hello.formattedReadingTime(), QStringLiteral("不到 1 分钟"));

    const DocumentStats chinese = DocumentStatsService::instance().analyzeText(QStringLiteral("你好，世界。"));
    EXPECT_EQ(chinese.cjkCharacters, 4);
    EXPECT_EQ(chinese.punctuationMarks, 2);

    // The empty line after the feed counts in the average: 1 character over 2 lines is 0.5.
    const DocumentStats feed = DocumentStatsService::instance().analyzeText(QStringLiteral("a\n"));
    EXPECT_EQ(feed.longestLineLength, 1);
    EXPECT_DOUBLE_EQ(feed.averageLineLength, 0.5);

    // Classes in order: CJK, letters, digits, the 26 marks; emoji and other scripts in none.
    const DocumentStats mixed = DocumentStatsService::instance().analyzeText(
        QString::fromUcs4(U"中a1,—…「」é😀㐀"));
    // The last character, U+3400, lies in a CJK extension block and is not counted here; likewise
    // the accented letter is missing from the English letters below.
    EXPECT_EQ(mixed.cjkCharacters, 1);
    EXPECT_EQ(mixed.englishLetters, 1);
    EXPECT_EQ(mixed.digits, 1);
    EXPECT_EQ(mixed.punctuationMarks, 5);
}

TEST(DocumentStatsTest, ReadingTimeTexts)
{
    // The form is chosen from the unrounded minutes: 0.99 is still under a minute, and 59.6 is
    // shown as 60 minutes rather than as an hour. Rounding comes after that, so 2.5 gives 3, and
    // 125.4 gives 2 hours and 5 minutes.
    const std::pair<double, const char*> cases[] = {
        {0.0, "不到 1 分钟"},   {0.99, "不到 1 分钟"},     {2.5, "约 3 分钟"},
        {59.6, "约 60 分钟"},   {60.0, "约 1 小时 0 分钟"}, {125.4, "约 2 小时 5 分钟"},
    };
    for (const auto& [minutes, expected] : cases) {
        DocumentStats stats;
        stats.readingTimeMinutes = minutes;
        EXPECT_EQ(stats.formattedReadingTime(), QString::fromUtf8(expected)) << minutes;
    }
}

TEST(DocumentStatsTest, FrequentWords)
{
    const auto& service = DocumentStatsService::instance();
    const QList<WordFrequency> the = service.getWordFrequency(QStringLiteral("the cat and the hat"));
    // Words seen once are dropped before the shares are taken, so "the" has 2 of 2 kept
    // occurrences, or 100 percent. The assertion ends the test on a wrong size, before the list is
    // indexed.
    ASSERT_EQ(the.size(), 1);
    EXPECT_EQ(the[0].word, QStringLiteral("the"));
    EXPECT_EQ(the[0].count, 2);
    EXPECT_DOUBLE_EQ(the[0].percentage, 100.0);

    // Single letters are no terms, however often they occur.
    EXPECT_TRUE(service.getWordFrequency(QStringLiteral("I I I")).isEmpty());

    // The pair at the start comes again at the end; the pair across the middle and the longer runs
    // occur once and fall out.
    const QList<WordFrequency> data = service.getWordFrequency(QStringLiteral("数据数据"));
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data[0].word, QStringLiteral("数据"));
    EXPECT_EQ(data[0].count, 2);

    // N-grams span what lay between CJK characters; the share counts every kept term, not only
    // the first fifteen; equal counts keep their first-counted order.
    const QList<WordFrequency> spanning = service.getWordFrequency(QStringLiteral("数, 据 B b 数据"));
    ASSERT_EQ(spanning.size(), 1);
    EXPECT_EQ(spanning[0].word, QStringLiteral("数据"));
    QString many;
    for (int i = 0; i < 20; ++i) {
        // arg() replaces both %1 marks, so each round adds one word twice, from "wa" to "wt".
        many += QStringLiteral("w%1 w%1 ").arg(QChar(char16_t(u'a' + i)));
    }
    const QList<WordFrequency> top = service.getWordFrequency(many);
    ASSERT_EQ(top.size(), 15);
    EXPECT_EQ(top[0].word, QStringLiteral("wa"));
    // Twenty words twice each make 40 occurrences, and 2 of 40 is 5 percent. Counting only the
    // fifteen returned would give 2 of 30, about 6.67.
    EXPECT_DOUBLE_EQ(top[0].percentage, 5.0);
}

TEST(DocumentStatsTest, ReportLines)
{
    const DocumentStats stats = DocumentStatsService::instance().analyzeText(QStringLiteral("a\n"));
    const QStringList lines = DocumentStatsService::report(stats).split(QLatin1Char('\n'));
    // The report ends with a feed, so split() yields an empty last entry, which is part of the 22.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], QStringLiteral("文档统计结果"));
    EXPECT_EQ(lines[1], QStringLiteral("============"));
    EXPECT_EQ(lines[5], QStringLiteral("行数: 2"));
    EXPECT_EQ(lines[8], QString());
    EXPECT_EQ(lines[18], QStringLiteral("预计阅读时间: 不到 1 分钟"));
    EXPECT_EQ(lines[20], QStringLiteral("平均行长: 0.5 字符"));
    EXPECT_EQ(lines[21], QString());
}

}  // namespace
}  // namespace tolvane
