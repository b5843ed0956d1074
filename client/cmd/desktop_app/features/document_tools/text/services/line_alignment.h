#pragma once

// A longest common subsequence of two line lists.
//
//   for (const LineMatch& match : alignLines(TextLines(left), TextLines(right))) { ... }
//
// Lines are compared exactly, code unit by code unit. Up to kMaxTableCells cells ((left lines + 1) × (right lines + 1),
// after the common ending) the full comparison table chooses the matches, so that of equally long
// choices the one its backwards walk prefers is kept (line_table_alignment). Beyond, Myers'
// divide-and-conquer ("middle snake") method runs instead: time grows with the total line count
// times the number of differing lines, memory with the line count only, so two long files that
// differ in a few places compare at once. It may keep another of the equally long choices; when
// the two lists differ almost everywhere, its search is cut short at an edit budget that grows as
// the input shrinks, and the result is then a common subsequence that may be shorter than the
// longest: the lists are split where the search from the start or the one from the end got
// furthest, so a short list that matches either end of a long one stays aligned there.

#include "features/document_tools/text/services/text_lines.h"

#include <cstdint>
#include <vector>

namespace tolvane {

struct LineMatch {
    qsizetype leftIndex;
    qsizetype rightIndex;
};

inline constexpr std::int64_t kMaxTableCells = 25'000'000;

// The matched lines in increasing order of both indexes.
std::vector<LineMatch> alignLines(const TextLines& left, const TextLines& right);

}  // namespace tolvane
