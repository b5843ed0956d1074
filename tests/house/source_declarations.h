#pragma once

// The declarations and aliases of one source, read from its words (source_tokens.h) and its
// function bodies (source_scopes.h), for what its names stand for (source_names.h). A declaration
// is read where a statement, a member or a parameter starts: a type, then a name, then `=`, `{`,
// `(`, `;`, `,`, `)`, `[` or `:`. A call, an assignment or an expression never reads as one: its
// first word is no type followed by a name.
//
//   const DeclaredNames names = declaredNames(code, tokens(code), scopesOf(code));

#include "source_scopes.h"
#include "source_tokens.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tolvane::house {

struct Declaration {
    enum class Kind { local, parameter, member, global, function };
    std::string name;
    // As written, specifiers and all: "ToolRunBase* const", "const auto&", "std::unique_ptr<ToolRun<X>>".
    std::string type;
    Kind kind = Kind::local;
    // The name's position; a name is seen in [from, to): from itself (a parameter: from its body's
    // brace) to the end of the block that holds it.
    std::size_t at = 0;
    std::size_t from = 0;
    std::size_t to = 0;
    // Its initialiser, [valueFrom, valueTo): after `=`, or inside the braces or parentheses it is
    // made with. `initialised` false: declared without one.
    bool initialised = false;
    std::size_t valueFrom = 0;
    std::size_t valueTo = 0;
};

// `using name = type;` or `typedef type name;`.
struct Alias {
    std::string name;
    std::string type;
    std::size_t at = 0;
};

struct DeclaredNames {
    std::vector<Declaration> declarations;
    std::vector<Alias> aliases;
};

namespace declaration_detail {

inline bool isSpecifier(const std::string& word)
{
    static const std::set<std::string> specifiers = {"const", "constexpr", "static", "inline", "mutable", "volatile",
        "extern", "thread_local", "virtual", "explicit", "typename", "consteval", "constinit", "register", "unsigned",
        "signed", "final", "override", "noexcept"};
    return specifiers.count(word) > 0;
}

// Words a declaration never starts with.
inline bool startsNoDeclaration(const std::string& word)
{
    static const std::set<std::string> words = {"return", "co_return", "co_await", "co_yield", "throw", "delete", "new",
        "case", "goto", "else", "do", "emit", "Q_EMIT", "using", "typedef", "template", "friend", "namespace", "public",
        "private", "protected", "break", "continue", "sizeof", "if", "for", "while", "switch", "default", "operator",
        "class", "struct", "union", "enum", "static_assert", "this", "true", "false", "nullptr", "signals", "slots"};
    return words.count(word) > 0;
}

inline std::size_t closingWord(const std::vector<Token>& words, std::size_t open)
{
    const std::string& opening = words[open].text;
    const std::string shut = opening == "(" ? ")" : opening == "[" ? "]" : "}";
    int depth = 0;
    for (std::size_t i = open; i < words.size(); ++i) {
        if (words[i].text == opening) {
            ++depth;
        } else if (words[i].text == shut && --depth == 0) {
            return i;
        }
    }
    return words.size() - 1;
}

// The end of an initialiser that starts at `from`: the `;` or `,` at its own depth, or the bracket
// that closes one opened before it.
inline std::size_t valueEnd(const std::vector<Token>& words, std::size_t from)
{
    int depth = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string& w = words[i].text;
        if (w == "(" || w == "{" || w == "[") {
            ++depth;
        } else if (w == ")" || w == "}" || w == "]") {
            if (depth-- == 0) {
                return i;
            }
        } else if ((w == ";" || w == ",") && depth == 0) {
            return i;
        }
    }
    return words.size();
}

class Reader {
public:
    Reader(const std::string& code, const std::vector<Token>& words) : code_(code), words_(words) {}

    // The declaration whose first word is words[i], seen in [from, to) (from its name when `from`
    // is npos); false for none.
    bool declarationAt(std::size_t i, Declaration::Kind kind, std::size_t from, std::size_t to, bool parameter,
                       Declaration& out) const
    {
        const std::vector<Token>& w = words_;
        const std::size_t n = w.size();
        if (i >= n || !isIdentifier(w[i].text) || startsNoDeclaration(w[i].text)) {
            return false;
        }
        int angle = 0;
        std::size_t j = i;
        for (; j < n; ++j) {
            const std::string& t = w[j].text;
            if (angle == 0 && (t == "=" || t == "{" || t == "(" || t == ";" || t == "," || t == ")" || t == "[" || t == ":"
                               || t == "}")) {
                break;
            }
            if (t == "<") {
                ++angle;
            } else if (t == ">") {
                if (angle-- == 0) {
                    return false;
                }
            } else if (angle > 0) {
                if (t == ";" || t == "{" || t == "}") {
                    return false;
                }
                if (t == "(") {
                    j = closingWord(w, j);
                }
            } else if (!isIdentifier(t) && t != "::" && t != "*" && t != "&") {
                return false;
            }
        }
        if (j >= n || j == i || angle != 0 || !isIdentifier(w[j - 1].text) || isSpecifier(w[j - 1].text)
            || startsNoDeclaration(w[j - 1].text)) {
            return false;
        }
        const std::string& stop = w[j].text;
        if ((stop == "=" && j + 1 < n && w[j + 1].text == "=") || stop == "}" || (!parameter && stop == ")")) {
            return false;
        }
        std::size_t name = j - 1;
        while (name >= i + 2 && w[name - 1].text == "::" && isIdentifier(w[name - 2].text)) {
            name -= 2;
        }
        if (name == i) {
            return false;
        }
        const std::string& last = w[name - 1].text;
        if (!(isIdentifier(last) || last == "*" || last == "&" || last == ">") || (isIdentifier(last) && startsNoDeclaration(last))) {
            return false;
        }
        bool typed = false;
        for (std::size_t k = i; k < name; ++k) {
            typed = typed || (isIdentifier(w[k].text) && !isSpecifier(w[k].text));
        }
        if (!typed) {
            return false;
        }
        out = {};
        out.name = w[j - 1].text;
        out.type = code_.substr(w[i].at, w[name].at - w[i].at);
        while (!out.type.empty() && std::isspace(static_cast<unsigned char>(out.type.back()))) {
            out.type.pop_back();
        }
        out.kind = kind;
        out.at = w[j - 1].at;
        out.from = from == std::string::npos ? out.at : from;
        out.to = to;
        if (stop == "=") {
            const std::size_t end = valueEnd(w, j + 1);
            out.initialised = j + 1 < n;
            out.valueFrom = j + 1 < n ? w[j + 1].at : code_.size();
            out.valueTo = end < n ? w[end].at : code_.size();
        } else if (stop == "{" || (stop == "(" && kind == Declaration::Kind::local)) {
            const std::size_t end = closingWord(w, j);
            out.initialised = true;
            out.valueFrom = w[j].at + 1;
            out.valueTo = w[end].at;
        } else if (stop == "(") {
            out.kind = Declaration::Kind::function;
        }
        return true;
    }

    // The alias that words[i] starts, if any.
    bool aliasAt(std::size_t i, Alias& out) const
    {
        const std::vector<Token>& w = words_;
        const std::size_t n = w.size();
        if (w[i].text == "using" && i + 3 < n && isIdentifier(w[i + 1].text) && w[i + 2].text == "=") {
            std::size_t end = i + 3;
            while (end < n && w[end].text != ";") {
                ++end;
            }
            out = {w[i + 1].text, textOf(i + 3, end), w[i + 1].at};
            return true;
        }
        if (w[i].text == "typedef") {
            std::size_t end = i + 1;
            while (end < n && w[end].text != ";" && w[end].text != "(" && w[end].text != "{") {
                ++end;
            }
            if (end < n && w[end].text == ";" && end > i + 2 && isIdentifier(w[end - 1].text)) {
                out = {w[end - 1].text, textOf(i + 1, end - 1), w[end - 1].at};
                return true;
            }
        }
        return false;
    }

private:
    // The text of words [from, to).
    std::string textOf(std::size_t from, std::size_t to) const
    {
        if (from >= to) {
            return {};
        }
        return code_.substr(words_[from].at, words_[to - 1].at + words_[to - 1].text.size() - words_[from].at);
    }

    const std::string& code_;
    const std::vector<Token>& words_;
};

}  // namespace declaration_detail

// The parameters of the list opening at words[list], seen in [from, to).
inline void parametersOf(const declaration_detail::Reader& reader, const std::vector<Token>& words, std::size_t list,
                         std::size_t from, std::size_t to, DeclaredNames& names)
{
    const std::size_t end = declaration_detail::closingWord(words, list);
    int depth = 0;
    for (std::size_t i = list + 1; i < end; ++i) {
        const std::string& w = words[i].text;
        Declaration declared;
        if (depth == 0 && (words[i - 1].text == "(" || words[i - 1].text == ",")
            && reader.declarationAt(i, Declaration::Kind::parameter, from, to, true, declared)) {
            names.declarations.push_back(std::move(declared));
        }
        depth += w == "(" || w == "{" || w == "[" || w == "<" ? 1 : w == ")" || w == "}" || w == "]" || w == ">" ? -1 : 0;
    }
}

// Every declaration and alias of a source: `code` its text, `words` its words, `scopes` its
// function bodies (whose parameters are declarations seen in them).
inline DeclaredNames declaredNames(const std::string& code, const std::vector<Token>& words, const std::vector<Scope>& scopes)
{
    using declaration_detail::closingWord;
    DeclaredNames names;
    const declaration_detail::Reader reader(code, words);
    const std::size_t n = words.size();
    // The blocks open at each word: where each closes, and whether it is a class's or a namespace's.
    enum class Block { code, type, space };
    struct Open {
        Block block;
        std::size_t to;
    };
    std::vector<Open> open;
    static const std::set<std::string> sections = {"public", "private", "protected", "signals", "slots", "Q_SIGNALS", "Q_SLOTS"};
    for (std::size_t i = 0; i < n; ++i) {
        while (!open.empty() && words[i].at >= open.back().to) {
            open.pop_back();
        }
        const std::string& previous = i > 0 ? words[i - 1].text : std::string(";");
        const bool statement = previous == ";" || previous == "{" || previous == "}"
            || (previous == ":" && i > 1 && sections.count(words[i - 2].text) > 0)
            || (previous == "(" && i > 1 && (words[i - 2].text == "for" || words[i - 2].text == "if" || words[i - 2].text == "while"
                                             || words[i - 2].text == "switch"));
        if (statement) {
            Alias alias;
            Declaration declared;
            if (reader.aliasAt(i, alias)) {
                names.aliases.push_back(std::move(alias));
            } else {
                const Declaration::Kind kind = open.empty() || open.back().block == Block::space ? Declaration::Kind::global
                    : open.back().block == Block::type                                           ? Declaration::Kind::member
                                                                                                 : Declaration::Kind::local;
                const std::size_t to = open.empty() ? code.size() : open.back().to;
                if (reader.declarationAt(i, kind, std::string::npos, to, false, declared)) {
                    const bool function = declared.kind == Declaration::Kind::function;
                    const std::size_t at = declared.at;
                    names.declarations.push_back(std::move(declared));
                    // A function's parameters, named for what their types are; seen in its body
                    // only (below), when it has one.
                    const auto list = std::find_if(words.begin() + std::ptrdiff_t(i), words.end(),
                                                   [at](const Token& w) { return w.at > at && w.text == "("; });
                    if (function && list != words.end()) {
                        parametersOf(reader, words, std::size_t(list - words.begin()), at, at, names);
                    }
                }
            }
        }
        if (words[i].text == "{") {
            Block block = Block::code;
            for (std::size_t k = i; k-- > 0 && i - k < 64;) {
                const std::string& w = words[k].text;
                if (w == ";" || w == "{" || w == "}" || w == "(" || w == ")" || w == "=") {
                    break;
                }
                if (w == "class" || w == "struct" || w == "union" || w == "enum") {
                    block = Block::type;
                    break;
                }
                if (w == "namespace") {
                    block = Block::space;
                    break;
                }
            }
            open.push_back({block, words[closingWord(words, i)].at});
        }
    }
    // Parameters, seen in their function's body.
    for (const Scope& scope : scopes) {
        if (scope.parametersAt == std::string::npos || scope.parametersAt == 0) {
            continue;
        }
        const auto first = std::lower_bound(words.begin(), words.end(), scope.parametersAt - 1,
                                            [](const Token& w, std::size_t p) { return w.at < p; });
        if (first == words.end() || first->at != scope.parametersAt - 1 || first->text != "(") {
            continue;
        }
        // Seen in the body: those read with the head above are replaced.
        const std::size_t list = std::size_t(first - words.begin());
        const std::size_t end = words[closingWord(words, list)].at;
        names.declarations.erase(std::remove_if(names.declarations.begin(), names.declarations.end(),
                                                [&](const Declaration& d) {
                                                    return d.kind == Declaration::Kind::parameter && d.at > first->at && d.at < end;
                                                }),
                                 names.declarations.end());
        parametersOf(reader, words, list, scope.open, scope.close, names);
    }
    return names;
}

}  // namespace tolvane::house
