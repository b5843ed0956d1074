#pragma once

// The sources read as words, for the house checks that look at declarations: the text with its
// comments, literals and preprocessor lines blanked out, then split into words ("::" one word,
// any other mark a word of its own), each with its line.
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
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

inline bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with comments, string and character literals and preprocessor lines blanked out;
// line breaks stay, so positions keep their line numbers.
inline std::string withoutNoise(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool lineStart = true;
    auto keepBreaks = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k) {
            if (text[k] == '\n') {
                out += '\n';
            }
        }
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            keepBreaks(i, stop);
            i = stop;
            continue;
        }
        if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !isWordChar(text[i - 1]))) {
            const std::size_t open = text.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string closing = ")" + text.substr(i + 2, open - i - 2) + "\"";
                const std::size_t end = text.find(closing, open);
                const std::size_t stop = end == std::string::npos ? n : end + closing.size();
                out += "\"\"";
                keepBreaks(i, stop);
                i = stop;
                continue;
            }
        }
        if (c == '"' || (c == '\'' && !(i > 0 && isWordChar(text[i - 1])))) {
            std::size_t j = i + 1;
            while (j < n && text[j] != c && text[j] != '\n') {
                j += text[j] == '\\' ? 2 : 1;
            }
            out += c;
            out += c;
            i = j + 1;
            continue;
        }
        if (c == '#' && lineStart) {
            std::size_t j = i;
            while (j < n && !(text[j] == '\n' && text[j - 1] != '\\')) {
                ++j;
            }
            keepBreaks(i, j);
            i = j;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
        } else if (c != ' ' && c != '\t') {
            lineStart = false;
        }
        out += c;
        ++i;
    }
    return out;
}

struct Token {
    std::string text;
    int line = 0;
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
        } else if (isWordChar(c)) {
            std::size_t j = i;
            while (j < text.size() && isWordChar(text[j])) {
                ++j;
            }
            found.push_back({text.substr(i, j - i), line});
            i = j;
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            found.push_back({"::", line});
            i += 2;
        } else {
            found.push_back({std::string(1, c), line});
            ++i;
        }
    }
    return found;
}

inline bool isIdentifier(const std::string& token)
{
    return !token.empty() && !std::isdigit(static_cast<unsigned char>(token[0])) && isWordChar(token[0]);
}

}  // namespace tolvane::house
