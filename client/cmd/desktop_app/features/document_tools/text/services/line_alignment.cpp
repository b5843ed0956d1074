#include "features/document_tools/text/services/line_alignment.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace tolvane {

namespace {

// The whole search does about this many steps before it settles for a shorter common subsequence.
constexpr std::int64_t kWorkBudget = 200'000'000;
constexpr qsizetype kMinEditLimit = 1024;

// Line ids of the lines that may match, with their places in the original lists.
struct Sequence {
    std::vector<int> ids;
    std::vector<qsizetype> places;
};

class Aligner {
public:
    Aligner(const Sequence& left, const Sequence& right, std::vector<LineMatch>& out)
        : a_(left), b_(right), out_(out)
    {
        const auto total = std::int64_t(left.ids.size() + right.ids.size());
        editLimit_ = std::max<qsizetype>(kMinEditLimit, qsizetype(kWorkBudget / std::max<std::int64_t>(total, 1)));
    }

    // Aligns a[a0, a1) with b[b0, b1), appending its matches in order.
    void align(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1)
    {
        while (a0 < a1 && b0 < b1 && a_.ids[a0] == b_.ids[b0]) {
            match(a0++, b0++);
        }
        qsizetype suffix = 0;
        while (a0 < a1 - suffix && b0 < b1 - suffix && a_.ids[a1 - 1 - suffix] == b_.ids[b1 - 1 - suffix]) {
            ++suffix;
        }
        a1 -= suffix;
        b1 -= suffix;
        if (a0 < a1 && b0 < b1) {
            const auto [x, y] = middle(a0, a1, b0, b1);
            align(a0, a0 + x, b0, b0 + y);
            align(a0 + x, a1, b0 + y, b1);
        }
        for (qsizetype k = 0; k < suffix; ++k) {
            match(a1 + k, b1 + k);
        }
    }

private:
    void match(qsizetype i, qsizetype j) { out_.push_back({a_.places[std::size_t(i)], b_.places[std::size_t(j)]}); }

    // Where to split the two ranges: the start of the middle snake of a shortest edit path, or,
    // past the edit budget, the furthest point the forward search has reached. Both ranges are
    // non-empty and differ at both ends, so the split always lies strictly inside.
    std::pair<qsizetype, qsizetype> middle(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1)
    {
        const qsizetype n = a1 - a0;
        const qsizetype m = b1 - b0;
        const qsizetype maxD = (n + m + 1) / 2;
        const qsizetype offset = maxD;
        const qsizetype width = 2 * maxD + 2;
        forward_.assign(std::size_t(width), -1);
        backward_.assign(std::size_t(width), -1);
        forward_[std::size_t(offset + 1)] = 0;
        backward_[std::size_t(offset + 1)] = 0;
        const qsizetype delta = n - m;
        const bool front = (delta % 2) != 0;
        qsizetype k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        qsizetype bestX = 0, bestY = 0;
        const auto at = [this](qsizetype i) -> int { return a_.ids[std::size_t(i)]; };
        const auto bt = [this](qsizetype j) -> int { return b_.ids[std::size_t(j)]; };
        for (qsizetype d = 0; d < maxD; ++d) {
            for (qsizetype k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const qsizetype k1Offset = offset + k1;
                qsizetype x1 = (k1 == -d || (k1 != d && forward_[std::size_t(k1Offset - 1)] < forward_[std::size_t(k1Offset + 1)]))
                    ? forward_[std::size_t(k1Offset + 1)]
                    : forward_[std::size_t(k1Offset - 1)] + 1;
                qsizetype y1 = x1 - k1;
                while (x1 < n && y1 < m && at(a0 + x1) == bt(b0 + y1)) {
                    ++x1;
                    ++y1;
                }
                forward_[std::size_t(k1Offset)] = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else {
                    if (x1 + y1 > bestX + bestY) {
                        bestX = x1;
                        bestY = y1;
                    }
                    if (front) {
                        const qsizetype k2Offset = offset + delta - k1;
                        if (k2Offset >= 0 && k2Offset < width && backward_[std::size_t(k2Offset)] != -1
                            && x1 >= n - backward_[std::size_t(k2Offset)]) {
                            return {x1, y1};
                        }
                    }
                }
            }
            for (qsizetype k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const qsizetype k2Offset = offset + k2;
                qsizetype x2 = (k2 == -d || (k2 != d && backward_[std::size_t(k2Offset - 1)] < backward_[std::size_t(k2Offset + 1)]))
                    ? backward_[std::size_t(k2Offset + 1)]
                    : backward_[std::size_t(k2Offset - 1)] + 1;
                qsizetype y2 = x2 - k2;
                while (x2 < n && y2 < m && at(a1 - 1 - x2) == bt(b1 - 1 - y2)) {
                    ++x2;
                    ++y2;
                }
                backward_[std::size_t(k2Offset)] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const qsizetype k1Offset = offset + delta - k2;
                    if (k1Offset >= 0 && k1Offset < width && forward_[std::size_t(k1Offset)] != -1) {
                        const qsizetype x1 = forward_[std::size_t(k1Offset)];
                        const qsizetype y1 = offset + x1 - k1Offset;
                        if (x1 >= n - x2) {
                            return {x1, y1};
                        }
                    }
                }
            }
            if (d >= editLimit_ && bestX + bestY > 0) {
                return {bestX, bestY};
            }
        }
        // No common line at all: split anywhere; both halves end as pure removals and additions.
        return {n, 0};
    }

    const Sequence& a_;
    const Sequence& b_;
    std::vector<LineMatch>& out_;
    qsizetype editLimit_;
    std::vector<qsizetype> forward_;
    std::vector<qsizetype> backward_;
};

}  // namespace

std::vector<LineMatch> alignLines(const QStringList& left, const QStringList& right)
{
    QHash<QString, int> ids;
    ids.reserve(left.size() + right.size());
    std::vector<int> leftIds;
    leftIds.reserve(std::size_t(left.size()));
    for (const QString& line : left) {
        auto found = ids.find(line);
        if (found == ids.end()) {
            found = ids.insert(line, int(ids.size()));
        }
        leftIds.push_back(*found);
    }
    std::vector<bool> onRight(std::size_t(ids.size()), false);
    Sequence b;
    for (qsizetype j = 0; j < right.size(); ++j) {
        const auto found = ids.constFind(right.at(j));
        if (found != ids.constEnd()) {
            onRight[std::size_t(*found)] = true;
            b.ids.push_back(*found);
            b.places.push_back(j);
        }
    }
    Sequence a;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (onRight[std::size_t(leftIds[std::size_t(i)])]) {
            a.ids.push_back(leftIds[std::size_t(i)]);
            a.places.push_back(i);
        }
    }
    std::vector<LineMatch> matches;
    Aligner(a, b, matches).align(0, qsizetype(a.ids.size()), 0, qsizetype(b.ids.size()));
    return matches;
}

}  // namespace tolvane
