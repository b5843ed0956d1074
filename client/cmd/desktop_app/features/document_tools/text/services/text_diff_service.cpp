#include "features/document_tools/text/services/text_diff_service.h"

#include "core/utils/app_errors.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tolvane {

namespace {

struct LcsMatch {
    qsizetype leftIndex;
    qsizetype rightIndex;
};

QStringList linesOf(const QString& text)
{
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

std::vector<LcsMatch> longestCommonSubsequence(const QStringList& left, const QStringList& right)
{
    const qsizetype n = left.size();
    const qsizetype m = right.size();
    const qsizetype width = m + 1;
    std::vector<int> table(std::size_t((n + 1) * width), 0);
    const auto cell = [&](qsizetype i, qsizetype j) -> int& { return table[std::size_t(i * width + j)]; };
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            cell(i, j) = left.at(i - 1) == right.at(j - 1) ? cell(i - 1, j - 1) + 1
                                                           : std::max(cell(i - 1, j), cell(i, j - 1));
        }
    }
    std::vector<LcsMatch> matches;
    qsizetype i = n;
    qsizetype j = m;
    while (i > 0 && j > 0) {
        if (left.at(i - 1) == right.at(j - 1)) {
            matches.push_back({i - 1, j - 1});
            --i;
            --j;
        } else if (cell(i - 1, j) > cell(i, j - 1)) {
            --i;
        } else {
            // A tie steps the right index back.
            --j;
        }
    }
    std::reverse(matches.begin(), matches.end());
    return matches;
}

class DiffWalk {
public:
    DiffWalk(const QStringList& left, const QStringList& right) : left_(left), right_(right) {}

    void appendDifference(qsizetype leftEnd, qsizetype rightEnd)
    {
        const qsizetype leftGap = leftEnd - leftPosition_;
        const qsizetype rightGap = rightEnd - rightPosition_;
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

    void appendSame(const LcsMatch& match)
    {
        appendDifference(match.leftIndex, match.rightIndex);
        result_.leftBlocks.append(block(DiffType::same, left_, match.leftIndex, 1, leftLine_));
        result_.rightBlocks.append(block(DiffType::same, right_, match.rightIndex, 1, rightLine_));
        ++leftLine_;
        ++rightLine_;
        ++result_.unchangedCount;
        leftPosition_ = match.leftIndex + 1;
        rightPosition_ = match.rightIndex + 1;
    }

    DiffResult finish()
    {
        appendDifference(left_.size(), right_.size());
        const qsizetype longer = std::max(left_.size(), right_.size());
        result_.similarity = longer == 0 ? 1.0 : double(result_.unchangedCount) / double(longer);
        return result_;
    }

private:
    static DiffBlock block(DiffType type, const QStringList& lines, qsizetype from, qsizetype count, int startLine)
    {
        return {type, lines.mid(from, count).join(QLatin1Char('\n')), startLine, startLine + int(count) - 1};
    }

    const QStringList& left_;
    const QStringList& right_;
    DiffResult result_;
    qsizetype leftPosition_ = 0;
    qsizetype rightPosition_ = 0;
    int leftLine_ = 1;
    int rightLine_ = 1;
};

}  // namespace

QString DiffBlock::toString() const
{
    static const char* const names[] = {"same", "added", "removed", "modified"};
    const QString shown = content.size() > 50 ? content.left(50) + QStringLiteral("...") : content;
    return QStringLiteral("DiffBlock(type: DiffType.%1, lines: %2-%3, content: %4)")
        .arg(QLatin1String(names[int(type)]))
        .arg(startLine)
        .arg(endLine)
        .arg(shown);
}

const TextDiffService& TextDiffService::instance()
{
    static const TextDiffService service;
    return service;
}

DiffResult TextDiffService::compareTexts(const QString& left, const QString& right) const
{
    const QStringList leftLines = linesOf(left);
    const QStringList rightLines = linesOf(right);
    const qint64 cells = (qint64(leftLines.size()) + 1) * (qint64(rightLines.size()) + 1);
    if (cells > kMaxTableCells) {
        throw ArgumentError(QStringLiteral("文本过大，无法比较：(行数 + 1) 的乘积为 %1，上限为 %2")
                                .arg(cells)
                                .arg(kMaxTableCells));
    }
    DiffWalk walk(leftLines, rightLines);
    for (const LcsMatch& match : longestCommonSubsequence(leftLines, rightLines)) {
        walk.appendSame(match);
    }
    return walk.finish();
}

}  // namespace tolvane
