#pragma once

// The character classes the text tools share, written over UTF-16 code units: the whitespace
// class of ECMAScript patterns (PCRE's \s without UCP would miss U+3000 and the like), ASCII
// letters, digits and word characters, and the two Chinese ranges the tools use.

#include <QString>

namespace tolvane::text_classes {

inline bool isWhitespace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Trimming also drops the next-line control.
inline bool isTrimmable(char16_t c)
{
    return isWhitespace(c) || c == 0x85;
}

inline bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isWordChar(char16_t c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_';
}

// The range of the transforms, the pinyin converter and the frequent-word n-grams.
inline bool isChinese(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FA5;
}

// The wider range the statistics count as CJK characters.
inline bool isCjkUnified(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

inline QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin).unicode())) {
        ++begin;
    }
    while (end > begin && isTrimmable(text.at(end - 1).unicode())) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// Length of the English word ("[a-zA-Z]+(?:'[a-zA-Z]+)?") starting at `at`, or 0.
inline qsizetype englishWordLength(const QString& text, qsizetype at)
{
    qsizetype i = at;
    while (i < text.size() && isAsciiLetter(text.at(i).unicode())) {
        ++i;
    }
    if (i == at) {
        return 0;
    }
    if (i + 1 < text.size() && text.at(i) == u'\'' && isAsciiLetter(text.at(i + 1).unicode())) {
        i += 2;
        while (i < text.size() && isAsciiLetter(text.at(i).unicode())) {
            ++i;
        }
    }
    return i - at;
}

}  // namespace tolvane::text_classes
