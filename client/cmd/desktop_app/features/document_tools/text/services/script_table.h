#pragma once

// The one-to-one simplified/traditional table of the script transforms (431 pairs, every
// character in the Basic Multilingual Plane), and its inverse, built on first use. Characters are
// looked up alone, so a few words come out wrong (表 → 錶); that is the table's known limit.

#include <QHash>

namespace tolvane {

const QHash<char16_t, char16_t>& simplifiedToTraditional();
const QHash<char16_t, char16_t>& traditionalToSimplified();

}  // namespace tolvane
