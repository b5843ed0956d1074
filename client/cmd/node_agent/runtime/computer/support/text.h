#pragma once

#include <string_view>

namespace computer {

// The text with leading and trailing Unicode white space removed.
std::string_view trimSpace(std::string_view text);
// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool validUtf8(std::string_view text);
// Non-empty after trimming and at most `maxBytes` long as given.
bool presentAndBounded(std::string_view text, std::size_t maxBytes);

} // namespace computer
