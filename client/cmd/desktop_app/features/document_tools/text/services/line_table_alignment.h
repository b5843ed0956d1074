#pragma once

// The common lines of two lists of line ids by the full comparison table: cell (i, j) holds the
// length of a longest common subsequence of the first i left and the first j right lines, and
// the matches are read back from the far corner; at a tie between stepping up and stepping left
// the walk steps left, so of two equally long choices the later right line is kept.
//
//   const std::vector<LineMatch> matches = alignByTable(leftIds, rightIds, idCount);
//
// A row of the table grows by at most one from cell to cell, so each row is kept as one bit per
// cell (its increments) and computed a machine word at a time: the table costs n·m/8 bytes and
// about n·m/64 steps, which is what lets it run on the worker for every input it is chosen for.

#include "features/document_tools/text/services/line_alignment.h"

#include <vector>

namespace tolvane {

// Ids are in [0, idCount) on the left; a negative id on the right matches nothing.
std::vector<LineMatch> alignByTable(const std::vector<int>& left, const std::vector<int>& right, int idCount);

}  // namespace tolvane
