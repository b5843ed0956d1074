#pragma once

// The sources as the house checks read them, with one reading of a source's text for all: the text
// with its comments and preprocessor lines blanked out, and its literals' insides too for a check
// that looks at code only (withoutNoise) or kept for one that looks at texts (withoutComments).
// Either keeps every position and line of the source, so a place found in one is the same place in
// the other. Then the text split into words ("::" one word, a literal one word, any other mark a
// word of its own), each with its line and position.
//
//   for (const Token& word : tokens(withoutNoise(readAll(path)))) { ... }

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolvane::house {

// A file's whole text.
inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line (from 1) of the character at `at`.
inline int lineAt(const std::string& text, std::size_t at)
{
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(std::min(at, text.size())), '\n'));
}

inline bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether a string or character literal opens at `at`: a quote (a `'` within a number, `1'000`, is
// a digit separator; after `u`, `U`, `L` or `u8` it opens a literal), or a raw string's `R"`.
inline bool literalOpensAt(const std::string& text, std::size_t at)
{
    const char c = text[at];
    if (c == '"') {
        return true;
    }
    if (c == '\'') {
        std::size_t word = at;
        while (word > 0 && isWordChar(text[word - 1])) {
            --word;
        }
        return word == at || !std::isdigit(static_cast<unsigned char>(text[word]));
    }
    return c == 'R' && at + 1 < text.size() && text[at + 1] == '"'
        && (at == 0 || !isWordChar(text[at - 1]) || text.compare(at - 1, 1, "u") == 0 || text.compare(at - 1, 1, "L") == 0
            || (at >= 2 && text.compare(at - 2, 2, "u8") == 0));
}

// The index past the literal that opens at `at` (literalOpensAt). A raw string runs to its closing
// delimiter; another literal to its closing quote, or to the end of its line when it has none.
inline std::size_t literalEnd(const std::string& text, std::size_t at)
{
    const std::size_t n = text.size();
    if (text[at] == 'R') {
        // A delimiter is at most 16 characters, none of them blank (a raw string blanked by
        // withoutNoise reads as a plain one).
        const std::size_t open = text.find_first_of("( \t\n\"", at + 2);
        if (open != std::string::npos && text[open] == '(' && open - at - 2 <= 16) {
            const std::string closing = ")" + text.substr(at + 2, open - at - 2) + "\"";
            const std::size_t end = text.find(closing, open);
            return end == std::string::npos ? n : end + closing.size();
        }
        ++at;
    }
    const char quote = text[at];
    std::size_t i = at + 1;
    while (i < n && text[i] != quote && text[i] != '\n') {
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, n);
}

// What a cleaned text keeps of a source besides its code.
enum class Keep { code, literals };

// The text with comments and preprocessor lines blanked out, and with Keep::code the insides of
// its literals too (their quotes stay): every character blanked becomes a space and every line
// break stays, so positions and lines are the source's own.
inline std::string cleaned(const std::string& text, Keep keep)
{
    std::string out = text;
    const std::size_t n = text.size();
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k) {
            if (out[k] != '\n') {
                out[k] = ' ';
            }
        }
    };
    std::size_t i = 0;
    bool lineStart = true;
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const std::size_t end = std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
            continue;
        }
        if (literalOpensAt(text, i)) {
            const std::size_t end = literalEnd(text, i);
            if (keep == Keep::code) {
                const std::size_t quote = text[i] == 'R' ? i + 1 : i;
                blank(quote + 1, end - 1);
            }
            lineStart = false;
            i = end;
            continue;
        }
        if (c == '#' && lineStart) {
            std::size_t j = i;
            while (j < n && !(text[j] == '\n' && text[j - 1] != '\\')) {
                ++j;
            }
            blank(i, j);
            i = j;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            lineStart = false;
        }
        ++i;
    }
    return out;
}

// The code alone: comments, preprocessor lines and what literals hold blanked out.
inline std::string withoutNoise(const std::string& text)
{
    return cleaned(text, Keep::code);
}

// The code with its literals: comments and preprocessor lines blanked out.
inline std::string withoutComments(const std::string& text)
{
    return cleaned(text, Keep::literals);
}

struct Token {
    std::string text;
    int line = 0;
    // Its position in the text it was read from.
    std::size_t at = 0;
};

inline std::vector<Token> tokens(const std::string& text)
{
    std::vector<Token> found;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (literalOpensAt(text, i)) {
            const std::size_t end = literalEnd(text, i);
            found.push_back({text.substr(i, end - i), line, i});
            line += int(std::count(text.begin() + std::ptrdiff_t(i), text.begin() + std::ptrdiff_t(end), '\n'));
            i = end;
        } else if (isWordChar(c)) {
            std::size_t j = i;
            while (j < text.size() && isWordChar(text[j])) {
                ++j;
            }
            found.push_back({text.substr(i, j - i), line, i});
            i = j;
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            found.push_back({"::", line, i});
            i += 2;
        } else {
            found.push_back({std::string(1, c), line, i});
            ++i;
        }
    }
    return found;
}

inline bool isIdentifier(const std::string& token)
{
    return !token.empty() && !std::isdigit(static_cast<unsigned char>(token[0])) && isWordChar(token[0]);
}

// A literal token's text without its quotes (`clear` of `"clear"`); empty for any other word.
inline std::string literalText(const std::string& token)
{
    if (token.size() < 2 || (token.front() != '"' && token.front() != '\'')) {
        return {};
    }
    return token.substr(1, token.size() - 2);
}

}  // namespace tolvane::house
