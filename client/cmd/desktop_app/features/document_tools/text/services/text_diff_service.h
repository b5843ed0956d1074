#pragma once

// Compares two texts line by line over a longest common subsequence (line_alignment). Lines are
// counted as diff counts them (text_lines.h): a final "\n" ends the last line, a "\r" stays part
// of its line, and a last line without its "\n" differs from the same line with one ("a\nb"
// against "a\nb\n" is one same line and one modified). Every gap between
// matched lines becomes modified lines paired by position, then removed (left) or added (right)
// lines. Memory stays near the texts' size (the comparison table is held as bits, a few
// megabytes at its bound, and larger texts go without it); texts beyond kMaxTextLength characters
// or kMaxLines lines are refused with ArgumentError. Pure and thread-safe: the page runs it on a
// worker.
//
//   const DiffResult diff = TextDiffService::instance().compareTexts(left, right);

#include "features/document_tools/text/services/text_diff.h"
#include "features/document_tools/text/services/text_tool_bounds.h"

namespace tolvane {

class TextDiffService {
public:
    static constexpr qsizetype kMaxTextLength = kMaxTextToolCharacters;
    static constexpr qsizetype kMaxLines = 500'000;

    static const TextDiffService& instance();

    // Throws ArgumentError for a text beyond kMaxTextLength characters or kMaxLines lines.
    DiffResult compareTexts(const QString& left, const QString& right) const;
};

}  // namespace tolvane
