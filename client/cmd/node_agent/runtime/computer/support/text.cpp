#include "runtime/computer/support/text.h"

#include <cstdint>

namespace computer {
namespace {

// Decodes one code point at `i`; returns its length or 0 when malformed.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xe0) == 0xc0) {
        len = 2;
        cp = b0 & 0x1f;
        min = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        len = 3;
        cp = b0 & 0x0f;
        min = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xc0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3f);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return len;
}

bool isSpace(char32_t c)
{
    switch (c) {
    case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
    case 0x85: case 0xa0: case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}

} // namespace

std::string_view trimSpace(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        char32_t cp;
        const std::size_t len = decode(text, start, cp);
        if (len == 0 || !isSpace(cp))
            break;
        start += len;
    }
    std::size_t end = text.size();
    while (end > start) {
        std::size_t begin = end - 1;
        while (begin > start && (static_cast<uint8_t>(text[begin]) & 0xc0) == 0x80)
            --begin;
        char32_t cp;
        const std::size_t len = decode(text, begin, cp);
        if (len != end - begin || !isSpace(cp))
            break;
        end = begin;
    }
    return text.substr(start, end - start);
}

bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = decode(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool presentAndBounded(std::string_view text, std::size_t maxBytes)
{
    return !trimSpace(text).empty() && text.size() <= maxBytes;
}

} // namespace computer
