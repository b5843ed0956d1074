#pragma once

// The bodies of a source's functions and lambdas, and the arguments of a call, for the house checks
// that ask where a piece of code stands (which function builds a frame, which lambda a callback is).
// Every function here reads a text already passed through withoutNoise, so a brace or a parenthesis
// in a comment or a literal is not one.
//
//   const std::string text = withoutNoise(readAll(path));
//   for (const Scope& s : scopesOf(text)) { ... s.name, s.parameters, s.open, s.close ... }
//   const std::vector<std::string> args = splitArguments(argumentsFrom(text, afterTheParenthesis));

#include "source_tokens.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tolvane::house {

// The text between the parenthesis opened just before `from` and the one that closes it.
inline std::string argumentsFrom(const std::string& text, std::size_t from)
{
    int depth = 1;
    std::size_t at = from;
    while (at < text.size()) {
        depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
        if (depth == 0) {
            break;
        }
        ++at;
    }
    return text.substr(from, at - from);
}

// The arguments of a call (or the parameters of a declaration), split at the commas that stand
// outside every parenthesis, brace and bracket; each trimmed.
inline std::vector<std::string> splitArguments(const std::string& list)
{
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (const char c : list) {
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.push_back(current);
    for (std::string& part : parts) {
        const std::size_t first = part.find_first_not_of(" \t\n");
        const std::size_t last = part.find_last_not_of(" \t\n");
        part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
    }
    if (parts.size() == 1 && parts.front().empty()) {
        parts.clear();
    }
    return parts;
}

// An argument of a call and where its text starts.
struct Argument {
    std::string text;
    std::size_t at = 0;
};

// The arguments of the call whose text starts at `from` (just past its parenthesis), each trimmed,
// with its position in `text`.
inline std::vector<Argument> argumentsAt(const std::string& text, std::size_t from)
{
    const std::string list = argumentsFrom(text, from);
    std::vector<Argument> found;
    std::size_t start = 0;
    int depth = 0;
    const auto take = [&](std::size_t end) {
        const std::size_t first = list.find_first_not_of(" \t\n\r", start);
        if (first != std::string::npos && first < end) {
            const std::size_t last = list.find_last_not_of(" \t\n\r", end - 1);
            found.push_back({list.substr(first, last - first + 1), from + first});
        } else {
            found.push_back({{}, from + start});
        }
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            take(i);
            start = i + 1;
        }
    }
    take(list.size());
    if (found.size() == 1 && found.front().text.empty()) {
        found.clear();
    }
    return found;
}

// The names a parameter list declares, in order ("" for an unnamed one).
inline std::vector<std::string> parameterNames(const std::string& parameters)
{
    static const std::regex named(R"((\w+)\s*(?:\[[^\]]*\])?\s*$)");
    static const std::set<std::string> notNames = {"const", "int", "bool", "double", "float", "char", "auto", "void"};
    std::vector<std::string> names;
    for (std::string parameter : splitArguments(parameters)) {
        const std::size_t defaultAt = parameter.find('=');
        if (defaultAt != std::string::npos) {
            parameter = parameter.substr(0, defaultAt);
        }
        std::smatch name;
        const bool typeOnly = parameter.find_first_of(" \t\n*&") == std::string::npos;
        if (!typeOnly && std::regex_search(parameter, name, named) && notNames.count(name[1].str()) == 0) {
            names.push_back(name[1].str());
        } else {
            names.emplace_back();
        }
    }
    return names;
}

// A function's or a lambda's body: `name` is the function's name as written (qualified, a
// constructor's own for its member initialisers), empty for a lambda; `parameters` the text of its
// parameter list. `from` is where its head starts (its name, or a lambda's capture list), so what a
// constructor's initialisers build stands inside it.
struct Scope {
    std::size_t from = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    std::string name;
    std::string parameters;
    // Where the text of `parameters` starts (past its parenthesis); npos for a lambda without a list.
    std::size_t parametersAt = std::string::npos;

    bool isLambda() const { return name.empty(); }
    bool holds(std::size_t at) const { return at >= from && at < close; }
};

namespace scope_detail {

inline std::size_t skipBack(const std::string& text, std::size_t at)
{
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) {
        --at;
    }
    return at;
}

// The position of the bracket that opens the one closing at `close` (text[close] is ')', '}' or ']').
inline std::size_t matchBack(const std::string& text, std::size_t close)
{
    const char closing = text[close];
    const char opening = closing == ')' ? '(' : closing == '}' ? '{' : '[';
    int depth = 0;
    for (std::size_t at = close + 1; at-- > 0;) {
        if (text[at] == closing) {
            ++depth;
        } else if (text[at] == opening && --depth == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// Whether text[from, to) is what may stand between a parameter list (or a capture) and its body:
// blanks, `const`, `override`, `noexcept`, `mutable`, `final`, `volatile`, and a trailing return type.
inline bool isTrailer(const std::string& text, std::size_t from, std::size_t to)
{
    static const std::set<std::string> qualifiers = {"const", "override", "noexcept", "mutable", "final", "volatile"};
    std::size_t at = from;
    while (at < to) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else if (isWordChar(text[at])) {
            std::size_t end = at;
            while (end < to && isWordChar(text[end])) {
                ++end;
            }
            if (qualifiers.count(text.substr(at, end - at)) == 0) {
                return false;
            }
            at = end;
        } else if (text[at] == '-' && at + 1 < to && text[at + 1] == '>') {
            return text.substr(at + 2, to - at - 2).find_first_of("{};()=") == std::string::npos;
        } else {
            return false;
        }
    }
    return true;
}

// The word (with "::" and "~") that ends at `end`, and where it starts.
inline std::pair<std::string, std::size_t> wordBefore(const std::string& text, std::size_t end)
{
    std::size_t at = end;
    while (at > 0 && (isWordChar(text[at - 1]) || text[at - 1] == ':' || text[at - 1] == '~')) {
        --at;
    }
    while (at < end && text[at] == ':') {
        ++at;
    }
    return {text.substr(at, end - at), at};
}

}  // namespace scope_detail

// Every function body and lambda body of `text`, in the order their braces open.
inline std::vector<Scope> scopesOf(const std::string& text)
{
    using namespace scope_detail;
    static const std::set<std::string> notFunctions = {"if", "for", "while", "switch", "catch", "return", "sizeof",
                                                       "decltype", "alignof", "static_assert", "co_return", "co_await"};
    std::vector<Scope> scopes;
    std::vector<std::size_t> opened;
    std::vector<std::pair<std::size_t, std::size_t>> bodies;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{') {
            opened.push_back(at);
        } else if (text[at] == '}' && !opened.empty()) {
            bodies.emplace_back(opened.back(), at);
            opened.pop_back();
        }
    }
    std::sort(bodies.begin(), bodies.end());
    for (const auto& [open, close] : bodies) {
        // A lambda without a parameter list: `[this] {`, `[=] mutable {`.
        const std::size_t lastParen = text.rfind(')', open);
        const std::size_t lastBracket = text.rfind(']', open);
        const auto near = [open](std::size_t at) { return at != std::string::npos && open - at < 200; };
        if (near(lastBracket) && (lastParen == std::string::npos || lastBracket > lastParen) &&
            isTrailer(text, lastBracket + 1, open)) {
            const std::size_t capture = matchBack(text, lastBracket);
            if (capture != std::string::npos) {
                scopes.push_back({capture, open, close, {}, {}});
            }
            continue;
        }
        if (!near(lastParen) || !isTrailer(text, lastParen + 1, open)) {
            continue;
        }
        const std::size_t parametersOpen = matchBack(text, lastParen);
        if (parametersOpen == std::string::npos) {
            continue;
        }
        std::string parameters = text.substr(parametersOpen + 1, lastParen - parametersOpen - 1);
        const std::size_t end = skipBack(text, parametersOpen);
        if (end > 0 && text[end - 1] == ']') {
            const std::size_t capture = matchBack(text, end - 1);
            if (capture != std::string::npos) {
                scopes.push_back({capture, open, close, {}, parameters, parametersOpen + 1});
            }
            continue;
        }
        auto [name, from] = wordBefore(text, end);
        if (name.empty() || notFunctions.count(name) > 0) {
            continue;
        }
        std::size_t parametersAt = parametersOpen + 1;
        // A constructor's member initialisers: walk back over them to the constructor itself.
        std::size_t before = skipBack(text, from);
        while (before > 0 && (text[before - 1] == ',' || (text[before - 1] == ':' && (before < 2 || text[before - 2] != ':')))) {
            const bool colon = text[before - 1] == ':';
            std::size_t item = skipBack(text, before - 1);
            if (item == 0 || (text[item - 1] != ')' && text[item - 1] != '}')) {
                break;
            }
            const std::size_t itemOpen = matchBack(text, item - 1);
            if (itemOpen == std::string::npos) {
                break;
            }
            if (colon) {
                parameters = text.substr(itemOpen + 1, item - 1 - itemOpen - 1);
                parametersAt = itemOpen + 1;
            }
            auto [itemName, itemFrom] = wordBefore(text, skipBack(text, itemOpen));
            if (itemName.empty()) {
                break;
            }
            name = itemName;
            from = itemFrom;
            before = skipBack(text, itemFrom);
            if (colon) {
                break;
            }
        }
        scopes.push_back({from, open, close, name, parameters, parametersAt});
    }
    return scopes;
}

// The innermost scope holding `at`, if any.
inline const Scope* innermostAt(const std::vector<Scope>& scopes, std::size_t at)
{
    const Scope* found = nullptr;
    for (const Scope& scope : scopes) {
        if (scope.holds(at) && (!found || scope.from >= found->from)) {
            found = &scope;
        }
    }
    return found;
}

// The innermost named function holding `at`, if any.
inline const Scope* functionAt(const std::vector<Scope>& scopes, std::size_t at)
{
    const Scope* found = nullptr;
    for (const Scope& scope : scopes) {
        if (!scope.isLambda() && scope.holds(at) && (!found || scope.from >= found->from)) {
            found = &scope;
        }
    }
    return found;
}

}  // namespace tolvane::house
