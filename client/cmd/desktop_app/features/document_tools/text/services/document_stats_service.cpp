/*
 * Counts the characters, words, lines, paragraphs and sentences of a text, ranks its repeated
 * terms and prints the counts as a report. Both analyses first refuse a text over the length limit
 * and then work on local data, writing nothing to the shared instance. Words, paragraphs and
 * sentences are each counted in a pass of their own. The report takes a finished DocumentStats and
 * derives only the wording of the reading time from it.
 */
#include "features/document_tools/text/services/document_stats_service.h"

#include "features/document_tools/text/services/text_char_classes.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/utils/app_errors.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

using namespace text_classes;

constexpr int kTopTerms = 15;
// Reading speeds per minute. CJK text is measured by character and English by word, and
// analyzeText adds the two times.
constexpr double kCjkPerMinute = 400.0;
constexpr double kWordsPerMinute = 200.0;

// Membership in a fixed set of ASCII and CJK marks. Full-width parentheses are in it, ASCII ones
// are not.
bool isPunctuation(char32_t c)
{
    static const std::u32string marks = U",.;:!?，。；：！？、\"'「」【】《》（）-—…";
    return marks.find(c) != std::u32string::npos;
}

bool isSentenceMark(char16_t c)
{
    return c == u'.' || c == u'。' || c == u'!' || c == u'！' || c == u'?' || c == u'？';
}

int englishWordCount(const QString& text)
{
    int words = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = englishWordLength(text, i);
        if (length > 0) {
            ++words;
            i += length;
        } else {
            ++i;
        }
    }
    return words;
}

// Pieces between matches of "\n\s*\n" that hold more than whitespace.
int paragraphCount(const QString& text)
{
    int paragraphs = 0;
    bool pieceHasContent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n') {
            qsizetype j = i + 1;
            qsizetype lastFeed = -1;
            while (j < text.size() && isWhitespace(text.at(j).unicode())) {
                if (text.at(j) == u'\n') {
                    lastFeed = j;
                }
                ++j;
            }
            // The last feed of the whitespace run counts, as in a greedy match. For "a\n \nb" the
            // feed at 1 finds the one at 3, closes the first piece and resumes at 4, giving 2
            // paragraphs. A lone feed, as in "a\nb", leaves lastFeed at -1 and the piece goes on.
            if (lastFeed >= 0) {
                paragraphs += pieceHasContent ? 1 : 0;
                pieceHasContent = false;
                i = lastFeed;
                continue;
            }
        }
        if (!isWhitespace(c)) {
            pieceHasContent = true;
        }
    }
    return paragraphs + (pieceHasContent ? 1 : 0);
}

// Adjacent marks count as one sentence end: "Wait... what?!" gives 2. The caller raises a result
// of 0 to 1.
int sentenceRuns(const QString& text)
{
    int runs = 0;
    bool inRun = false;
    for (const QChar c : text) {
        const bool mark = isSentenceMark(c.unicode());
        if (mark && !inRun) {
            ++runs;
        }
        inRun = mark;
    }
    return runs;
}

}  // namespace

QString DocumentStats::formattedReadingTime() const
{
    const double m = readingTimeMinutes;
    if (m < 1) {
        return tr(QStringLiteral("document_tools.result.reading_under_a_minute"), QStringLiteral("不到 1 分钟"));
    }
    if (m < 60) {
        return tr(QStringLiteral("document_tools.result.reading_minutes"), QStringLiteral("约 {minutes} 分钟"),
                  {{QStringLiteral("minutes"), qint64(std::round(m))}});
    }
    // For 125 minutes the floor of 125 / 60 gives 2 hours and the remainder 5 minutes.
    const qint64 hours = qint64(std::floor(m / 60));
    return tr(QStringLiteral("document_tools.result.reading_hours"), QStringLiteral("约 {hours} 小时 {minutes} 分钟"),
              {{QStringLiteral("hours"), hours}, {QStringLiteral("minutes"), qint64(std::round(std::fmod(m, 60.0)))}});
}

const DocumentStatsService& DocumentStatsService::instance()
{
    static const DocumentStatsService service;
    return service;
}

void DocumentStatsService::refuseTooLong(const QString& text)
{
    // The limit counts UTF-16 code units and is inclusive: a text of exactly kMaxTextLength
    // passes.
    if (text.size() > kMaxTextLength) {
        throw shownError<ArgumentError>("document_tools.result.stats_too_many_characters",
                                        "文本过大，无法统计：最多 {limit} 个字符",
                                        {{QStringLiteral("limit"), kMaxTextLength}});
    }
}

DocumentStats DocumentStatsService::analyzeText(const QString& text) const
{
    refuseTooLong(text);
    DocumentStats stats;
    // Without this return an empty text would report 1 line, because split yields one empty piece,
    // and 1 sentence through the max below.
    if (text.isEmpty()) {
        return stats;
    }
    stats.totalCharacters = int(text.size());
    for (const QChar c : text) {
        if (!isWhitespace(c.unicode())) {
            ++stats.charactersWithoutSpaces;
        }
    }
    // This pass goes by code point, the totals above by UTF-16 unit. An ideograph stored as a
    // surrogate pair adds 2 to totalCharacters but at most 1 to cjkCharacters.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // The tests run in order, so a character lands in at most one count. The check against
        // 0x80 has to precede the cast to char16_t: U+10041 would be cut to 0x41 and pass for the
        // letter A.
        if (isCjkUnified(code)) {
            ++stats.cjkCharacters;
        } else if (code < 0x80 && isAsciiLetter(char16_t(code))) {
            ++stats.englishLetters;
        } else if (code < 0x80 && isAsciiDigit(char16_t(code))) {
            ++stats.digits;
        } else if (isPunctuation(code)) {
            ++stats.punctuationMarks;
        }
    }
    const int englishWords = englishWordCount(text);
    stats.wordCount = englishWords + stats.cjkCharacters;

    // Empty pieces are kept, so "ab\n" makes 2 lines with an average length of 1.0. The line feeds
    // themselves are in no line's length.
    const QStringList lines = text.split(QLatin1Char('\n'));
    stats.lineCount = int(lines.size());
    qsizetype lengthSum = 0;
    for (const QString& line : lines) {
        stats.longestLineLength = std::max(stats.longestLineLength, int(line.size()));
        lengthSum += line.size();
    }
    stats.averageLineLength = lines.isEmpty() ? 0.0 : double(lengthSum) / double(lines.size());
    stats.paragraphCount = paragraphCount(text);
    stats.sentenceCount = std::max(1, sentenceRuns(text));
    // 200 CJK characters and 300 English words make 200 / 400 + 300 / 200 = 2 minutes.
    stats.readingTimeMinutes = stats.cjkCharacters / kCjkPerMinute + englishWords / kWordsPerMinute;
    return stats;
}

QList<WordFrequency> DocumentStatsService::getWordFrequency(const QString& text) const
{
    refuseTooLong(text);
    QHash<QString, int> counts;
    // QHash has no defined iteration order, so the order of first appearance is kept apart. The
    // stable sort then leaves equal counts in that order, English words ahead of Chinese terms
    // because they are counted first.
    QStringList order;
    const auto count = [&](const QString& term) {
        auto found = counts.find(term);
        if (found == counts.end()) {
            counts.insert(term, 1);
            order.append(term);
        } else {
            ++found.value();
        }
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = englishWordLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // One-letter words are skipped, and the rest are lowered so that "The" and "the" count as
        // one term.
        if (length >= 2) {
            count(text.mid(i, length).toLower());
        }
        i += length;
    }
    QString cjk;
    for (const QChar c : text) {
        if (isChinese(c.unicode())) {
            cjk.append(c);
        }
    }
    // Every run of 2, 3 or 4 characters is a candidate term. The gaps are already gone: "中文，中文"
    // becomes "中文中文", which counts 中文 twice and 文中 once.
    for (qsizetype n = 2; n <= 4; ++n) {
        for (qsizetype j = 0; j + n <= cjk.size(); ++j) {
            count(cjk.mid(j, n));
        }
    }
    QList<WordFrequency> kept;
    int total = 0;
    for (const QString& term : order) {
        const int c = counts.value(term);
        // Terms seen once drop out and do not enter the total. Counts of 6, 3 and 1 give a total
        // of 9 and shares of about 66.7 and 33.3 percent.
        if (c >= 2) {
            kept.append({term, c, 0.0});
            total += c;
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const WordFrequency& a, const WordFrequency& b) {
        return a.count > b.count;
    });
    // Cut after the total is summed, so with more than 15 repeated terms the percentages returned
    // add up to less than 100.
    if (kept.size() > kTopTerms) {
        kept.resize(kTopTerms);
    }
    for (WordFrequency& entry : kept) {
        entry.percentage = total == 0 ? 0.0 : double(entry.count) / double(total) * 100.0;
    }
    return kept;
}

// The empty strings in the list become blank lines, and the text ends with a line feed.
QString DocumentStatsService::report(const DocumentStats& s)
{
    const QStringList lines = {
        tr(QStringLiteral("document_tools.result.report.title"), QStringLiteral("文档统计结果")),
        QStringLiteral("============"),
        tr(QStringLiteral("document_tools.result.report.characters"), QStringLiteral("字符数: {count}"),
           {{QStringLiteral("count"), s.totalCharacters}}),
        tr(QStringLiteral("document_tools.result.report.characters_no_spaces"),
           QStringLiteral("字符数(无空格): {count}"), {{QStringLiteral("count"), s.charactersWithoutSpaces}}),
        tr(QStringLiteral("document_tools.result.report.words"), QStringLiteral("单词数: {count}"),
           {{QStringLiteral("count"), s.wordCount}}),
        tr(QStringLiteral("document_tools.result.report.lines"), QStringLiteral("行数: {count}"),
           {{QStringLiteral("count"), s.lineCount}}),
        tr(QStringLiteral("document_tools.result.report.paragraphs"), QStringLiteral("段落数: {count}"),
           {{QStringLiteral("count"), s.paragraphCount}}),
        tr(QStringLiteral("document_tools.result.report.sentences"), QStringLiteral("句子数: {count}"),
           {{QStringLiteral("count"), s.sentenceCount}}),
        QString(),
        tr(QStringLiteral("document_tools.result.report.distribution"), QStringLiteral("字符分布")),
        QStringLiteral("--------"),
        tr(QStringLiteral("document_tools.result.report.cjk"), QStringLiteral("中文字符: {count}"),
           {{QStringLiteral("count"), s.cjkCharacters}}),
        tr(QStringLiteral("document_tools.result.report.letters"), QStringLiteral("英文字符: {count}"),
           {{QStringLiteral("count"), s.englishLetters}}),
        tr(QStringLiteral("document_tools.result.report.digits"), QStringLiteral("数字: {count}"),
           {{QStringLiteral("count"), s.digits}}),
        tr(QStringLiteral("document_tools.result.report.punctuation"), QStringLiteral("标点符号: {count}"),
           {{QStringLiteral("count"), s.punctuationMarks}}),
        QString(),
        tr(QStringLiteral("document_tools.result.report.reading"), QStringLiteral("阅读信息")),
        QStringLiteral("--------"),
        tr(QStringLiteral("document_tools.result.report.reading_time"), QStringLiteral("预计阅读时间: {time}"),
           {{QStringLiteral("time"), s.formattedReadingTime()}}),
        tr(QStringLiteral("document_tools.result.report.longest_line"), QStringLiteral("最长行: {count} 字符"),
           {{QStringLiteral("count"), s.longestLineLength}}),
        tr(QStringLiteral("document_tools.result.report.average_line"), QStringLiteral("平均行长: {count} 字符"),
           {{QStringLiteral("count"), formatFixed(s.averageLineLength, 1)}}),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace tolvane
