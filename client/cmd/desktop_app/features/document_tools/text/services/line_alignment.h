#pragma once

// A longest common subsequence of two line lists, found with Myers' divide-and-conquer ("middle
// snake") method: time grows with the total line count times the number of differing lines, memory
// with the line count only, so two long files that differ in a few places compare at once.
//
//   for (const LineMatch& match : alignLines(leftLines, rightLines)) { ... }
//
// Lines are compared exactly. Lines that occur on one side only can never be matched and are left
// out before the search. When the two lists differ almost everywhere, the search is cut short at
// an edit budget that grows as the input shrinks; the result is then a common subsequence that may
// be shorter than the longest. Inputs of up to 10,000 lines in total always get a longest one.

#include <QStringList>

#include <vector>

namespace tolvane {

struct LineMatch {
    qsizetype leftIndex;
    qsizetype rightIndex;
};

// The matched lines in increasing order of both indexes.
std::vector<LineMatch> alignLines(const QStringList& left, const QStringList& right);

}  // namespace tolvane
