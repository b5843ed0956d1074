// The text tools on pasted or opened text: the line diff of two texts (split at the input's first
// NUL) and the statistics of the first. The diff's blocks put together give back each text (less
// the feed that ends its last line), its
// counts add up to each side's lines, and a text compared with itself is all the same; the
// statistics count what the text holds.
#include "features/document_tools/text/services/document_stats_service.h"
#include "features/document_tools/text/services/text_diff_service.h"
#include "fuzz_check.h"

#include <QStringList>

#include <cstdint>

namespace {

using namespace tolvane;

QString joined(const QList<DiffBlock>& blocks)
{
    QStringList parts;
    int nextLine = 1;
    for (const DiffBlock& block : blocks) {
        TOLVANE_FUZZ_CHECK(block.startLine == nextLine && block.endLine >= block.startLine, "blocks out of line order");
        nextLine = block.endLine + 1;
        parts.append(block.content);
    }
    return parts.join(u'\n');
}

// A final feed ends the last line rather than starting one.
qsizetype lineCount(const QString& text)
{
    return text.count(u'\n') + qsizetype(!text.isEmpty() && !text.endsWith(u'\n'));
}

// The text without the feed that ends its last line: what the blocks, joined, give back.
QString withoutFinalFeed(const QString& text)
{
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}

void checkDiff(const QString& left, const QString& right)
{
    const DiffResult diff = TextDiffService::instance().compareTexts(left, right);
    TOLVANE_FUZZ_CHECK(joined(diff.leftBlocks) == withoutFinalFeed(left), "the left blocks do not give back the left text");
    TOLVANE_FUZZ_CHECK(joined(diff.rightBlocks) == withoutFinalFeed(right), "the right blocks do not give back the right text");
    TOLVANE_FUZZ_CHECK(diff.unchangedCount + diff.removedCount + diff.modifiedCount == lineCount(left),
                       "the left counts do not add up to its lines");
    TOLVANE_FUZZ_CHECK(diff.unchangedCount + diff.addedCount + diff.modifiedCount == lineCount(right),
                       "the right counts do not add up to its lines");
    TOLVANE_FUZZ_CHECK(diff.similarity >= 0 && diff.similarity <= 1, "a similarity outside 0..1");
    for (qsizetype i = 0, j = 0; i < diff.leftBlocks.size(); ++i) {
        if (diff.leftBlocks.at(i).type != DiffType::same) {
            continue;
        }
        while (j < diff.rightBlocks.size() && diff.rightBlocks.at(j).type != DiffType::same) {
            ++j;
        }
        TOLVANE_FUZZ_CHECK(j < diff.rightBlocks.size() && diff.rightBlocks.at(j).content == diff.leftBlocks.at(i).content,
                           "lines marked the same differ");
        ++j;
    }
}

void checkStats(const QString& text)
{
    const DocumentStats stats = DocumentStatsService::instance().analyzeText(text);
    TOLVANE_FUZZ_CHECK(stats.totalCharacters == text.size(), "a character count other than the text's length");
    TOLVANE_FUZZ_CHECK(stats.charactersWithoutSpaces <= stats.totalCharacters, "more non-space characters than characters");
    TOLVANE_FUZZ_CHECK(stats.longestLineLength <= stats.totalCharacters, "a line longer than the text");
    TOLVANE_FUZZ_CHECK(stats.readingTimeMinutes >= 0, "a negative reading time");
    (void)stats.formattedReadingTime();
    (void)DocumentStatsService::report(stats);
    const QList<WordFrequency> terms = DocumentStatsService::instance().getWordFrequency(text);
    TOLVANE_FUZZ_CHECK(terms.size() <= 15, "more than 15 frequent terms");
    for (qsizetype i = 0; i < terms.size(); ++i) {
        TOLVANE_FUZZ_CHECK(terms.at(i).count >= 2, "a frequent term counted once");
        TOLVANE_FUZZ_CHECK(i == 0 || terms.at(i - 1).count >= terms.at(i).count, "frequent terms out of order");
        TOLVANE_FUZZ_CHECK(terms.at(i).percentage >= 0 && terms.at(i).percentage <= 100, "a share outside 0..100");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QString left = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QString right = split < 0 ? QString() : QString::fromUtf8(input.mid(split + 1));
    checkDiff(left, right);
    checkDiff(left, left);
    const DiffResult same = TextDiffService::instance().compareTexts(right, right);
    TOLVANE_FUZZ_CHECK(same.unchangedCount == lineCount(right) && same.similarity == 1.0,
                       "a text differs from itself");
    checkStats(left);
    return 0;
}
