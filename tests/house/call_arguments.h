#pragma once

// The arguments of calls as the house checks that look at literals read them (in a text read with
// withoutComments, so its literals stand): the parenthesis that closes a call, the name a call is made to, an argument with the calls in it
// taken out (but the wrappers a literal is written in), and the first literal of a piece of code
// that holds more than blanks.
//
//   const std::string literal = wordedLiteral(withoutCalls(argument));   // "" for none

#include "source_tokens.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tolvane::house {

// The wrappers a literal is written in: what they hold is the literal itself.
inline bool wrapsLiteral(const std::string& callee)
{
    static const std::vector<std::string> wrappers = {"QStringLiteral", "QLatin1String", "QLatin1StringView",
                                                      "QString::fromUtf8", "QString::fromLatin1", "QString"};
    for (const std::string& wrapper : wrappers) {
        if (callee == wrapper) {
            return true;
        }
    }
    return false;
}

// The index of the parenthesis closing the one at `open`, literals skipped; npos when unbalanced.
inline std::size_t closingParen(const std::string& text, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < text.size();) {
        const char c = text[i];
        if (literalOpensAt(text, i)) {
            i = literalEnd(text, i);
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
        ++i;
    }
    return std::string::npos;
}

// The name called just before the parenthesis at `open` ("tolvane::tr", "QStringLiteral"); empty
// for a bracket that groups.
inline std::string calleeBefore(const std::string& text, std::size_t open)
{
    std::size_t start = open;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_' ||
                         text[start - 1] == ':')) {
        --start;
    }
    return text.substr(start, open - start);
}

// `argument` with every call in it taken out, but the literal wrappers.
inline std::string withoutCalls(const std::string& argument)
{
    std::string kept;
    for (std::size_t i = 0; i < argument.size();) {
        const char c = argument[i];
        if (literalOpensAt(argument, i)) {
            const std::size_t end = literalEnd(argument, i);
            kept += argument.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == '(') {
            const std::string callee = calleeBefore(argument, i);
            const std::size_t close = closingParen(argument, i);
            if (close == std::string::npos) {
                return kept;
            }
            if (!callee.empty() && !wrapsLiteral(callee)) {
                kept.erase(kept.size() - callee.size());
                i = close + 1;
                continue;
            }
        }
        kept += c;
        ++i;
    }
    return kept;
}

// The first literal of `code` with more than blanks in it; empty when there is none.
inline std::string wordedLiteral(const std::string& code)
{
    for (std::size_t i = 0; i < code.size();) {
        if (code[i] != '"') {
            ++i;
            continue;
        }
        const std::size_t end = literalEnd(code, i);
        const std::string inside = code.substr(i + 1, end - i - 2);
        for (std::size_t c = 0; c < inside.size(); ++c) {
            // A line break or tab written as an escape is a blank too.
            if (inside[c] == '\\' && c + 1 < inside.size() && (inside[c + 1] == 'n' || inside[c + 1] == 't')) {
                ++c;
            } else if (!std::isspace(static_cast<unsigned char>(inside[c]))) {
                return inside;
            }
        }
        i = end;
    }
    return {};
}

}  // namespace tolvane::house
