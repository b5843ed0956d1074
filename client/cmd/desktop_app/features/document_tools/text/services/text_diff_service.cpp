/*
 * Compares two texts line by line and reports the result as blocks for each side, with line counts
 * and a similarity. compareTexts() checks the size limits, has alignLines() find the matching
 * lines, and feeds those matches in order to a DiffWalk. The walk turns each match into a block of
 * its own and the lines between matches into modified, removed or added blocks. Its finish() must
 * come last, since it handles the lines after the final match.
 */
#include "features/document_tools/text/services/text_diff_service.h"

#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"
#include "features/document_tools/text/services/line_alignment.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tolvane {

namespace {

// Walks both sides in step. Matches must arrive with both indices rising, or a gap would come out
// negative. The line lists are held by reference and have to outlive the walk.
class DiffWalk {
public:
    DiffWalk(const TextLines& left, const TextLines& right, const std::vector<LineMatch>& matches)
        : left_(left), right_(right)
    {
        // A hundred thousand blocks a side are common: room for all of them at once.
        qsizetype leftBlocks = 0;
        qsizetype rightBlocks = 0;
        qsizetype leftFrom = 0;
        qsizetype rightFrom = 0;
        // Mirrors the block choice in appendDifference(): a gap of 3 lines on the left and 1 on
        // the right needs two left blocks (modified, removed) and one right block (modified). The
        // totals only size the reservation, so a miscount would cost memory or a regrowth, not a
        // wrong result.
        const auto countGap = [&](qsizetype leftEnd, qsizetype rightEnd) {
            const qsizetype leftGap = leftEnd - leftFrom;
            const qsizetype rightGap = rightEnd - rightFrom;
            const bool paired = leftGap > 0 && rightGap > 0;
            leftBlocks += int(paired) + int(leftGap > rightGap);
            rightBlocks += int(paired) + int(rightGap > leftGap);
        };
        for (const LineMatch& match : matches) {
            countGap(match.leftIndex, match.rightIndex);
            ++leftBlocks;
            ++rightBlocks;
            leftFrom = match.leftIndex + 1;
            rightFrom = match.rightIndex + 1;
        }
        countGap(left.size(), right.size());
        result_.leftBlocks.reserve(leftBlocks);
        result_.rightBlocks.reserve(rightBlocks);
    }

    // Covers the lines from the current positions up to, but not including, the given ends. Two
    // empty gaps add nothing.
    void appendDifference(qsizetype leftEnd, qsizetype rightEnd)
    {
        const qsizetype leftGap = leftEnd - leftPosition_;
        const qsizetype rightGap = rightEnd - rightPosition_;
        // The first k lines of both gaps are paired by position as modified, without comparing
        // their content. With gaps of 3 and 1, one line a side is modified and the left's other
        // two are removed. As k is the smaller gap, at most one of the two branches below runs.
        const qsizetype k = std::min(leftGap, rightGap);
        if (k > 0) {
            result_.leftBlocks.append(block(DiffType::modified, left_, leftPosition_, k, leftLine_));
            result_.rightBlocks.append(block(DiffType::modified, right_, rightPosition_, k, rightLine_));
            leftLine_ += int(k);
            rightLine_ += int(k);
            result_.modifiedCount += int(k);
        }
        if (leftGap > k) {
            result_.leftBlocks.append(block(DiffType::removed, left_, leftPosition_ + k, leftGap - k, leftLine_));
            leftLine_ += int(leftGap - k);
            result_.removedCount += int(leftGap - k);
        }
        if (rightGap > k) {
            result_.rightBlocks.append(block(DiffType::added, right_, rightPosition_ + k, rightGap - k, rightLine_));
            rightLine_ += int(rightGap - k);
            result_.addedCount += int(rightGap - k);
        }
        leftPosition_ = leftEnd;
        rightPosition_ = rightEnd;
    }

    void appendSame(const LineMatch& match)
    {
        // The gap before the match goes first, which keeps the blocks in line order and moves the
        // line numbers up to the matched line.
        appendDifference(match.leftIndex, match.rightIndex);
        // The two sides' lines are equal: one text serves both blocks, handed on rather than
        // copied, since every count taken or dropped on a shared text is an atomic step.
        QString line = left_.at(match.leftIndex).toString();
        result_.leftBlocks.append(DiffBlock{DiffType::same, line, leftLine_, leftLine_});
        result_.rightBlocks.append(DiffBlock{DiffType::same, std::move(line), rightLine_, rightLine_});
        ++leftLine_;
        ++rightLine_;
        ++result_.unchangedCount;
        leftPosition_ = match.leftIndex + 1;
        rightPosition_ = match.rightIndex + 1;
    }

    // Adds the lines after the last match, or both whole texts as one gap if nothing matched, and
    // only then sets the similarity.
    DiffResult finish()
    {
        appendDifference(left_.size(), right_.size());
        const qsizetype longer = std::max(left_.size(), right_.size());
        // Modified lines count as unlike. Left lines a, b, c against a, x with only a matched give
        // 1 unchanged, 1 modified and 1 removed, so 1 / 3. Two sides without lines count as equal,
        // which also avoids dividing by zero.
        result_.similarity = longer == 0 ? 1.0 : double(result_.unchangedCount) / double(longer);
        return result_;
    }

private:
    // The lines joined with "\n" are the stretch of the text they stand in.
    static DiffBlock block(DiffType type, const TextLines& lines, qsizetype from, qsizetype count, int startLine)
    {
        return {type, lines.span(from, count).toString(), startLine, startLine + int(count) - 1};
    }

    const TextLines& left_;
    const TextLines& right_;
    DiffResult result_;
    // Positions count from 0 and line numbers from 1; between calls each line number is its
    // position plus one.
    qsizetype leftPosition_ = 0;
    qsizetype rightPosition_ = 0;
    int leftLine_ = 1;
    int rightLine_ = 1;
};

}  // namespace

const TextDiffService& TextDiffService::instance()
{
    static const TextDiffService service;
    return service;
}

DiffResult TextDiffService::compareTexts(const QString& left, const QString& right) const
{
    // Length is checked before the texts are split, and the number of lines before they are
    // aligned, so an oversized input is refused ahead of the costlier step. A text exactly at a
    // limit is accepted. Length is in UTF-16 code units, so a character outside the Basic
    // Multilingual Plane counts as two.
    for (const QString* text : {&left, &right}) {
        if (text->size() > kMaxTextLength) {
            throw ArgumentError(tr(QStringLiteral("document_tools.result.diff_too_many_characters"),
                                   QStringLiteral("文本过大，无法比较：每段文本最多 {limit} 个字符"),
                                   {{QStringLiteral("limit"), kMaxTextLength}}));
        }
    }
    const TextLines leftLines(left);
    const TextLines rightLines(right);
    if (leftLines.size() > kMaxLines || rightLines.size() > kMaxLines) {
        throw ArgumentError(tr(QStringLiteral("document_tools.result.diff_too_many_lines"),
                               QStringLiteral("文本过大，无法比较：每段文本最多 {limit} 行"),
                               {{QStringLiteral("limit"), kMaxLines}}));
    }
    const std::vector<LineMatch> matches = alignLines(leftLines, rightLines);
    DiffWalk walk(leftLines, rightLines, matches);
    for (const LineMatch& match : matches) {
        walk.appendSame(match);
    }
    return walk.finish();
}

}  // namespace tolvane
