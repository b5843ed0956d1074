#pragma once

// The generated table of first Mandarin readings, sorted by code point (pinyin_table_gen).

#include <cstddef>

namespace tolvane {

struct PinyinReading {
    char32_t code;
    const char8_t* syllable;  // UTF-8, tone-marked as the dictionary holds it
};

extern const PinyinReading kPinyinReadings[];
extern const std::size_t kPinyinReadingCount;

}  // namespace tolvane
