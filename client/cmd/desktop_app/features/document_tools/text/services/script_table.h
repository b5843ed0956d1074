#pragma once

// The pinyin converter's one-to-one simplified/traditional table (431 pairs, every character in
// the Basic Multilingual Plane), and its inverse, built on first use. It only folds traditional
// characters to the simplified ones the reading table knows; converting a text between the
// scripts needs the word, which script_converter.h does with OpenCC.

#include <QHash>

namespace tolvane {

const QHash<char16_t, char16_t>& simplifiedToTraditional();
const QHash<char16_t, char16_t>& traditionalToSimplified();

}  // namespace tolvane
