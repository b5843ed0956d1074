#pragma once

// The generated table of first Mandarin readings, sorted by code point (pinyin_table_gen).
// Each syllable is held in the row itself, not pointed at: a table of twenty thousand pointers
// would be written over by the loader at every start (each pointer relocated), a third of a
// megabyte of memory for a table only the pinyin tool reads.

#include <cstddef>

namespace tolvane {

// The longest reading, "zhuàng" and its like, is seven bytes of UTF-8.
inline constexpr std::size_t kPinyinSyllableBytes = 8;

struct PinyinReading {
    char32_t code;
    char8_t syllable[kPinyinSyllableBytes];  // UTF-8 ending in a zero, tone-marked as the dictionary holds it
};

extern const PinyinReading kPinyinReadings[];
extern const std::size_t kPinyinReadingCount;

}  // namespace tolvane
