#pragma once

// The longest text the text tools take, in UTF-16 code units: the transforms and the line diff
// refuse a longer one before any work, and the largest file they open (as many bytes of UTF-8)
// never decodes to more. Typed or pasted text is held to it as well as a file's.
//
//   if (text.size() > kMaxTextToolCharacters) { /* refuse in the tables' words */ }

#include <QtGlobal>

namespace tolvane {

inline constexpr qsizetype kMaxTextToolCharacters = 32 * 1024 * 1024;

}  // namespace tolvane
