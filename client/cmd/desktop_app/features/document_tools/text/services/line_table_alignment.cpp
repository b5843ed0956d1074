#include "features/document_tools/text/services/line_table_alignment.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <cstdint>

namespace tolvane {

namespace {

using Word = std::uint64_t;
constexpr std::size_t kWordBits = 64;

// Row i of the table, one bit per right line: bit j is clear where cell (i, j + 1) is one more
// than cell (i, j). Row 0 is all set (every cell 0) and is not stored.
class BitTable {
public:
    BitTable(const std::vector<int>& left, const std::vector<int>& right, int idCount)
        : rows_(left.size()), words_((right.size() + kWordBits - 1) / kWordBits), bits_(rows_ * words_)
    {
        // Where each id occurs on the right, grouped by id, to build a row's match mask.
        std::vector<std::size_t> first(std::size_t(idCount) + 1, 0);
        for (const int id : right) {
            if (id >= 0) {
                ++first[std::size_t(id) + 1];
            }
        }
        std::partial_sum(first.begin(), first.end(), first.begin());
        std::vector<std::size_t> places(first.back());
        std::vector<std::size_t> next(first.begin(), first.end() - 1);
        for (std::size_t j = 0; j < right.size(); ++j) {
            if (right[j] >= 0) {
                places[next[std::size_t(right[j])]++] = j;
            }
        }
        std::vector<Word> mask(words_, 0);
        for (std::size_t i = 0; i < rows_; ++i) {
            const auto from = places.begin() + std::ptrdiff_t(first[std::size_t(left[i])]);
            const auto to = places.begin() + std::ptrdiff_t(first[std::size_t(left[i]) + 1]);
            for (auto p = from; p != to; ++p) {
                mask[*p / kWordBits] |= Word(1) << (*p % kWordBits);
            }
            // The row recurrence on whole words (Hyyrö): v' = (v + (v & match)) | (v & ~match),
            // the sum carried from word to word.
            const Word* above = i == 0 ? nullptr : row(i);
            Word* here = bits_.data() + i * words_;
            Word carry = 0;
            for (std::size_t w = 0; w < words_; ++w) {
                const Word v = above ? above[w] : ~Word(0);
                const Word u = v & mask[w];
                const Word sum = v + u;
                const Word total = sum + carry;
                carry = Word(sum < v) | Word(total < sum);
                here[w] = total | (v & ~mask[w]);
            }
            for (auto p = from; p != to; ++p) {
                mask[*p / kWordBits] = 0;
            }
        }
    }

    // Cell (i, j).
    std::int64_t cell(std::size_t i, std::size_t j) const
    {
        if (i == 0) {
            return 0;
        }
        const Word* bits = row(i);
        std::int64_t set = 0;
        const std::size_t whole = j / kWordBits;
        for (std::size_t w = 0; w < whole; ++w) {
            set += std::popcount(bits[w]);
        }
        if (j % kWordBits != 0) {
            set += std::popcount(bits[whole] & ((Word(1) << (j % kWordBits)) - 1));
        }
        return std::int64_t(j) - set;
    }

    // Cell (i, j) minus cell (i, j - 1), for j >= 1.
    int rise(std::size_t i, std::size_t j) const
    {
        return i == 0 ? 0 : int(((row(i)[(j - 1) / kWordBits] >> ((j - 1) % kWordBits)) & 1) ^ 1);
    }

private:
    const Word* row(std::size_t i) const { return bits_.data() + (i - 1) * words_; }

    std::size_t rows_;
    std::size_t words_;
    std::vector<Word> bits_;
};

}  // namespace

std::vector<LineMatch> alignByTable(const std::vector<int>& left, const std::vector<int>& right, int idCount)
{
    std::vector<LineMatch> matches;
    if (left.empty() || right.empty()) {
        return matches;
    }
    const BitTable table(left, right, idCount);
    std::size_t i = left.size();
    std::size_t j = right.size();
    // here = cell (i, j), up = cell (i - 1, j), kept in step so that only a step up re-counts a row.
    std::int64_t here = table.cell(i, j);
    std::int64_t up = table.cell(i - 1, j);
    while (i > 0 && j > 0) {
        if (left[i - 1] == right[j - 1]) {
            matches.push_back({qsizetype(i - 1), qsizetype(j - 1)});
            here = up - table.rise(i - 1, j);
            --i;
            --j;
            up = i > 0 ? table.cell(i - 1, j) : 0;
            continue;
        }
        const std::int64_t leftward = here - table.rise(i, j);
        if (up > leftward) {
            --i;
            here = up;
            up = i > 0 ? table.cell(i - 1, j) : 0;
        } else {
            up -= table.rise(i - 1, j);
            here = leftward;
            --j;
        }
    }
    std::reverse(matches.begin(), matches.end());
    return matches;
}

}  // namespace tolvane
