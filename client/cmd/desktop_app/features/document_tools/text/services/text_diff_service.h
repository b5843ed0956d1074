#pragma once

// Compares two texts line by line over a longest common subsequence; every gap between matched
// lines becomes modified lines paired by position, then removed (left) or added (right) lines.
// The comparison table holds (left lines + 1) × (right lines + 1) cells; beyond kMaxTableCells the
// texts are refused with ArgumentError rather than exhausting memory.
//
//   const DiffResult diff = TextDiffService::instance().compareTexts(left, right);

#include "features/document_tools/text/services/text_diff.h"

namespace tolvane {

class TextDiffService {
public:
    static constexpr qint64 kMaxTableCells = 25'000'000;

    static const TextDiffService& instance();

    // Throws ArgumentError when the comparison table would exceed kMaxTableCells.
    DiffResult compareTexts(const QString& left, const QString& right) const;
};

}  // namespace tolvane
