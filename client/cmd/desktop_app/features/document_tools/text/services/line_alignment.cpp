#include "features/document_tools/text/services/line_alignment.h"

#include "features/document_tools/text/services/line_table_alignment.h"

#include <algorithm>
#include <bit>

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
    // past the edit budget, the furthest point either search has reached from its own corner (the
    // forward one from the start, the backward one from the end). Taking the better of the two
    // keeps a short side that matches the end of a long one aligned there: the forward search
    // alone would only have reached the long side's start, and split the short side over it.
    // Both ranges are non-empty and differ at both ends, so the split always lies strictly inside.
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
        qsizetype bestBackX = 0, bestBackY = 0;  // counted from the ends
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
                } else {
                    if (x2 + y2 > bestBackX + bestBackY) {
                        bestBackX = x2;
                        bestBackY = y2;
                    }
                    if (!front) {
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
            }
            if (d >= editLimit_ && bestX + bestY + bestBackX + bestBackY > 0) {
                if (bestBackX + bestBackY > bestX + bestY) {
                    return {n - bestBackX, m - bestBackY};
                }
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

// Numbers the distinct lines of one list. The table holds each number with its line's hash, so
// that a probe reads a line's text only where the hashes agree.
class LineNumbering {
public:
    explicit LineNumbering(const TextLines& lines)
        : lines_(lines), mask_(std::bit_ceil(std::size_t(std::max<qsizetype>(16, 2 * lines.size()))) - 1),
          entries_(mask_ + 1)
    {
        firstPlaces_.reserve(std::size_t(lines.size()));
    }

    // Starts loading the slot of a hash a few lines ahead: the table is too large to stay in the
    // cache, and probes in line order jump all over it.
    void prefetch(std::uint32_t hash) const { __builtin_prefetch(&entries_[hash & mask_]); }

    // The number of the line at `place`, a new one for a line not seen before.
    int add(qsizetype place)
    {
        const std::uint32_t hash = lines_.hashAt(place);
        std::size_t slot = probe(lines_.withEnd(place), hash);
        if (entries_[slot].id < 0) {
            entries_[slot] = {hash, int(firstPlaces_.size())};
            firstPlaces_.push_back(place);
        }
        return entries_[slot].id;
    }

    // The number of a line (with its end, TextLines::withEnd), -1 for a line not in the list.
    int find(QStringView line, std::uint32_t hash) const { return entries_[probe(line, hash)].id; }

    int count() const { return int(firstPlaces_.size()); }

private:
    struct Entry {
        std::uint32_t hash = 0;
        int id = -1;
    };

    // The slot of the line, or the free slot where it would go.
    std::size_t probe(QStringView line, std::uint32_t hash) const
    {
        std::size_t slot = hash & mask_;
        while (entries_[slot].id >= 0
               && (entries_[slot].hash != hash
                   || !TextLines::same(lines_.withEnd(firstPlaces_[std::size_t(entries_[slot].id)]), line))) {
            slot = (slot + 1) & mask_;
        }
        return slot;
    }

    const TextLines& lines_;
    std::size_t mask_;
    std::vector<Entry> entries_;
    std::vector<qsizetype> firstPlaces_;
};

// Myers' search over the lines that occur on both sides.
std::vector<LineMatch> alignBySnakes(const std::vector<int>& leftIds, const std::vector<int>& rightIds, int idCount)
{
    std::vector<bool> onRight(std::size_t(idCount), false);
    Sequence b;
    for (std::size_t j = 0; j < rightIds.size(); ++j) {
        if (rightIds[j] >= 0) {
            onRight[std::size_t(rightIds[j])] = true;
            b.ids.push_back(rightIds[j]);
            b.places.push_back(qsizetype(j));
        }
    }
    Sequence a;
    for (std::size_t i = 0; i < leftIds.size(); ++i) {
        if (onRight[std::size_t(leftIds[i])]) {
            a.ids.push_back(leftIds[i]);
            a.places.push_back(qsizetype(i));
        }
    }
    std::vector<LineMatch> matches;
    Aligner(a, b, matches).align(0, qsizetype(a.ids.size()), 0, qsizetype(b.ids.size()));
    return matches;
}

}  // namespace

std::vector<LineMatch> alignLines(const TextLines& left, const TextLines& right)
{
    // From here on lines are compared as ids. A right line that is not on the left gets no id
    // (-1): it can never be matched.
    LineNumbering numbering(left);
    constexpr qsizetype kAhead = 16;
    std::vector<int> leftIds(std::size_t(left.size()));
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (i + kAhead < left.size()) {
            numbering.prefetch(left.hashAt(i + kAhead));
        }
        leftIds[std::size_t(i)] = numbering.add(i);
    }
    std::vector<int> rightIds(std::size_t(right.size()));
    for (qsizetype j = 0; j < right.size(); ++j) {
        if (j + kAhead < right.size()) {
            numbering.prefetch(right.hashAt(j + kAhead));
        }
        rightIds[std::size_t(j)] = numbering.find(right.withEnd(j), right.hashAt(j));
    }

    // The table's walk back from the far corner matches a common ending line by line before
    // anything else, so the common ending is matched here and left out of the search.
    std::size_t n = leftIds.size();
    std::size_t m = rightIds.size();
    while (n > 0 && m > 0 && leftIds[n - 1] == rightIds[m - 1]) {
        --n;
        --m;
    }
    const std::size_t endingLength = leftIds.size() - n;
    leftIds.resize(n);
    rightIds.resize(m);

    std::vector<LineMatch> matches;
    if ((std::int64_t(n) + 1) * (std::int64_t(m) + 1) <= kMaxTableCells) {
        matches = alignByTable(leftIds, rightIds, numbering.count());
    } else {
        matches = alignBySnakes(leftIds, rightIds, numbering.count());
    }
    matches.reserve(matches.size() + endingLength);
    for (std::size_t k = 0; k < endingLength; ++k) {
        matches.push_back({qsizetype(n + k), qsizetype(m + k)});
    }
    return matches;
}

}  // namespace tolvane
