#pragma once

// An outline of C++ sources read as words (source_tokens.h), for the house checks that follow what
// a function calls or what a name stands for across files: each function with a body, under its
// qualified name ("Class::method", or the bare name of a free function); each class with its
// bases, the types of its members, the types its methods return and its signals; each file's
// includes, aliases and namespace-scope declarations. What one file's names stand for is read by
// FileNames (source_names.h). Out-of-line definitions are qualified by what precedes the name,
// inline ones by the class around them; a class named `Outer::Inner` is known as `Inner`.
//
//   SourceOutline outline;
//   outline.add("a.cpp", readAll(path));
//   for (const FunctionBody& body : outline.functions["Page::~Page"]) { ... }

#include "include_directive.h"
#include "source_names.h"
#include "source_tokens.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tolvane::house {

struct FunctionBody {
    std::string file;
    int line = 0;
    // From its opening brace to its closing one; a literal is one word, with its text.
    std::vector<Token> words;
};

struct ClassOutline {
    std::vector<std::string> bases;
    // Member name -> the last name of its type that is not a wrapper (`QPointer<Holder> h_` is a Holder).
    std::map<std::string, std::string> memberTypes;
    // Method name -> the type it returns, the same way (`Holder* holder() const` returns a Holder).
    std::map<std::string, std::string> returnTypes;
    // The functions declared under `signals:`.
    std::set<std::string> signalNames;
    // Where it is defined: "file:line" of each definition read.
    std::vector<std::pair<std::string, int>> places;
};

// A declaration of a file at namespace scope, or an alias anywhere in it.
struct FileDeclaration {
    std::string file;
    int line = 0;
    std::string name;
    std::string type;
};

// The last name of `type`'s words that is not a wrapper (`std::unique_ptr<Holder>` is a Holder).
inline std::string heldType(const std::vector<std::string>& words);

// The index of the word closing the bracket opened at `open`, or the last index.
inline std::size_t closing(const std::vector<Token>& words, std::size_t open)
{
    const std::string& opening = words[open].text;
    const std::string shut = opening == "(" ? ")" : opening == "[" ? "]" : opening == "<" ? ">" : "}";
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

class SourceOutline {
public:
    std::map<std::string, std::vector<FunctionBody>> functions;
    std::map<std::string, ClassOutline> classes;
    // For each type it was asked to track, the names declared of it anywhere: members, locals and
    // parameters (`ProviderContainer& scope`, `std::unique_ptr<ProviderContainer> scope_`).
    std::map<std::string, std::set<std::string>> namesOf;

    explicit SourceOutline(std::set<std::string> trackedTypes = {})
    {
        for (const std::string& type : trackedTypes) {
            namesOf[type];
        }
    }

    // Each file's quoted includes, as written ("core/state/notifier.h").
    std::map<std::string, std::set<std::string>> includes;
    // Every alias (`using X = …`, `typedef … X`) and every declaration at namespace scope.
    std::vector<FileDeclaration> aliases;
    std::vector<FileDeclaration> globals;

    void add(const std::string& file, const std::string& source)
    {
        const FileNames names(source);
        const std::vector<Token>& words = names.words;
        for (std::size_t from = 0; from < source.size();) {
            const std::size_t end = std::min(source.find('\n', from), source.size());
            if (const std::string included = quotedInclude(source.substr(from, end - from)); !included.empty()) {
                includes[file].insert(included);
            }
            from = end + 1;
        }
        for (const Alias& alias : names.aliases) {
            aliases.push_back({file, lineAt(names.code, alias.at), alias.name, alias.type});
        }
        for (const Declaration& declared : names.declarations) {
            if (declared.kind == Declaration::Kind::global) {
                globals.push_back({file, lineAt(names.code, declared.at), declared.name, declared.type});
            }
        }
        noteNames(words);
        struct Scope {
            bool isClass;
            std::string name;
            std::size_t end;
        };
        std::vector<Scope> scopes;
        std::size_t i = 0;
        while (i < words.size()) {
            while (!scopes.empty() && i > scopes.back().end) {
                scopes.pop_back();
            }
            const std::string& word = words[i].text;
            if ((word == "class" || word == "struct") && (i == 0 || words[i - 1].text != "enum")) {
                if (const std::size_t open = classHead(words, i); open != 0) {
                    classes[lastClassName_].places.emplace_back(file, words[i].line);
                    scopes.push_back({true, lastClassName_, closing(words, open)});
                    i = open + 1;
                    continue;
                }
            }
            if (word == "namespace") {
                std::size_t j = i + 1;
                while (j < words.size() && words[j].text != "{" && words[j].text != ";") {
                    ++j;
                }
                if (j < words.size() && words[j].text == "{") {
                    scopes.push_back({false, {}, closing(words, j)});
                    i = j + 1;
                    continue;
                }
            }
            if (word == "(" && i > 0 && isIdentifier(words[i - 1].text) && !isKeyword(words[i - 1].text)) {
                if (const std::size_t open = bodyAfter(words, i); open != 0) {
                    std::size_t nameAt = i - 1;
                    std::string name = words[nameAt].text;
                    if (nameAt > 0 && words[nameAt - 1].text == "~") {
                        name = "~" + name;
                        --nameAt;
                    }
                    std::string owner;
                    if (nameAt > 1 && words[nameAt - 1].text == "::" && isIdentifier(words[nameAt - 2].text)) {
                        owner = words[nameAt - 2].text;
                    } else if (!scopes.empty() && scopes.back().isClass) {
                        owner = scopes.back().name;
                    }
                    const std::size_t end = closing(words, open);
                    functions[owner.empty() ? name : owner + "::" + name].push_back(
                        {file, words[nameAt].line, {words.begin() + std::ptrdiff_t(open), words.begin() + std::ptrdiff_t(end) + 1}});
                    // An out-of-line definition says what it returns (one in its class, recordMembers).
                    if (nameAt > 1 && words[nameAt - 1].text == "::") {
                        if (const std::string returned = returnTypeBefore(words, nameAt - 2); !returned.empty()) {
                            classes[owner].returnTypes.emplace(name, returned);
                        }
                    }
                    i = end + 1;
                    continue;
                }
            }
            ++i;
        }
    }

    // Whether `derived` is `base` or derives from it, as far as the outline knows.
    bool derivesFrom(const std::string& derived, const std::string& base) const
    {
        std::set<std::string> seen;
        std::vector<std::string> open{derived};
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            if (next == base) {
                return true;
            }
            if (!seen.insert(next).second) {
                continue;
            }
            if (const auto found = classes.find(next); found != classes.end()) {
                open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
            }
        }
        return false;
    }

    // `name` of `owner` or of one of its bases, as "Class::name"; empty when none has a body.
    std::string methodOf(const std::string& owner, const std::string& name) const
    {
        std::vector<std::string> open{owner};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string next = open.front();
            open.erase(open.begin());
            if (next.empty() || !seen.insert(next).second) {
                continue;
            }
            if (functions.count(next + "::" + name) > 0) {
                return next + "::" + name;
            }
            if (const auto found = classes.find(next); found != classes.end()) {
                open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
            }
        }
        return {};
    }

    // What `of` says of `name` in `owner` or in the nearest base that says it (a member's type, a
    // method's return type); empty when none does.
    std::string lookUp(const std::string& owner, const std::string& name,
                       std::map<std::string, std::string> ClassOutline::*of) const
    {
        std::vector<std::string> open{owner};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string next = open.front();
            open.erase(open.begin());
            const auto found = classes.find(next);
            if (!seen.insert(next).second || found == classes.end()) {
                continue;
            }
            if (const auto said = (found->second.*of).find(name); said != (found->second.*of).end()) {
                return said->second;
            }
            open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
        }
        return {};
    }

    std::string memberType(const std::string& owner, const std::string& member) const
    {
        return lookUp(owner, member, &ClassOutline::memberTypes);
    }

    std::string returnType(const std::string& owner, const std::string& method) const
    {
        return lookUp(owner, method, &ClassOutline::returnTypes);
    }

    // Whether `name` is a signal of `owner` or of one of its bases.
    bool isSignal(const std::string& owner, const std::string& name) const
    {
        std::vector<std::string> open{owner};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            const auto found = classes.find(next);
            if (!seen.insert(next).second || found == classes.end()) {
                continue;
            }
            if (found->second.signalNames.count(name) > 0) {
                return true;
            }
            open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
        }
        return false;
    }

    // Whether `from` sees what `file` defines: it is that file, or includes it or the header of
    // its name (`forget.h` for `forget.cpp`).
    bool sees(const std::string& from, const std::string& file) const
    {
        if (from == file) {
            return true;
        }
        const auto included = includes.find(from);
        if (included == includes.end()) {
            return false;
        }
        const std::size_t dot = file.rfind('.');
        const std::string header = (dot == std::string::npos ? file : file.substr(0, dot)) + ".h";
        return included->second.count(file) > 0 || included->second.count(header) > 0;
    }

    static bool isKeyword(const std::string& word)
    {
        static const std::set<std::string> keywords{"if", "for", "while", "switch", "catch", "return", "sizeof",
            "decltype", "alignof", "alignas", "static_assert", "noexcept", "requires", "co_await", "co_return",
            "co_yield", "throw", "new", "delete", "operator", "template", "typename", "using", "explicit"};
        return keywords.count(word) > 0;
    }

private:
    void noteNames(const std::vector<Token>& words)
    {
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const auto tracked = namesOf.find(words[i].text);
            if (tracked == namesOf.end() || (i > 0 && words[i - 1].text == "::")) {
                continue;
            }
            std::size_t k = i + 1;
            while (k < words.size()
                   && (words[k].text == "&" || words[k].text == "*" || words[k].text == ">" || words[k].text == "const")) {
                ++k;
            }
            if (k < words.size() && isIdentifier(words[k].text) && !isKeyword(words[k].text)) {
                tracked->second.insert(words[k].text);
            }
        }
    }

    // The type a function returns, read back from the word before its (qualified) name at `nameAt`.
    static std::string returnTypeBefore(const std::vector<Token>& words, std::size_t nameAt)
    {
        std::vector<std::string> type;
        int angle = 0;
        for (std::size_t k = nameAt; k-- > 0;) {
            const std::string& w = words[k].text;
            if (w == ">") {
                ++angle;
            } else if (w == "<") {
                --angle;
            } else if (angle == 0 && (w == ";" || w == "{" || w == "}" || w == ")" || w == "(" || w == "=" || w == ":" || w == ",")) {
                break;
            }
            type.insert(type.begin(), w);
        }
        return heldType(type);
    }

    // At `class`/`struct`: the index of the body's brace, its name in lastClassName_, its bases and
    // member types recorded; 0 for a declaration, an elaborated type or a template parameter.
    std::size_t classHead(const std::vector<Token>& words, std::size_t at)
    {
        if (at > 0 && (words[at - 1].text == "<" || words[at - 1].text == "," || words[at - 1].text == "friend")) {
            return 0;
        }
        std::size_t j = at + 1;
        std::string name;
        while (j < words.size() && (isIdentifier(words[j].text) || words[j].text == "::")) {
            if (isIdentifier(words[j].text) && words[j].text != "final") {
                name = words[j].text;
            }
            ++j;
        }
        if (name.empty() || j >= words.size() || (words[j].text != "{" && words[j].text != ":")) {
            return 0;
        }
        std::vector<std::string> bases;
        std::size_t open = j;
        if (words[j].text == ":") {
            bool expectBase = true;
            int angle = 0;
            for (open = j + 1; open < words.size() && words[open].text != "{" && words[open].text != ";"; ++open) {
                const std::string& w = words[open].text;
                if (w == "<") {
                    ++angle;
                } else if (w == ">") {
                    --angle;
                } else if (w == "," && angle == 0) {
                    expectBase = true;
                } else if (expectBase && isIdentifier(w) && w != "public" && w != "protected" && w != "private"
                           && w != "virtual") {
                    // The last part of a qualified base: `detail::ProviderOf<...>` is ProviderOf.
                    if (open + 1 < words.size() && words[open + 1].text == "::") {
                        continue;
                    }
                    bases.push_back(w);
                    expectBase = false;
                }
            }
            if (open >= words.size() || words[open].text != "{") {
                return 0;
            }
        }
        lastClassName_ = name;
        ClassOutline& outline = classes[name];
        outline.bases.insert(outline.bases.end(), bases.begin(), bases.end());
        recordMembers(words, open, closing(words, open), outline);
        return open;
    }

    // The member declarations at the top level of a class body: `Type name;`, `Type name = ...;`,
    // `Type name{...};`, and its methods' return types (`Type name(...)`), signals among them.
    static void recordMembers(const std::vector<Token>& words, std::size_t open, std::size_t end, ClassOutline& outline)
    {
        std::vector<std::string> statement;
        bool inSignals = false;
        const auto method = [&] {
            const auto call = std::find(statement.begin(), statement.end(), "(");
            if (call == statement.begin() || call == statement.end() || !isIdentifier(*(call - 1)) || isKeyword(*(call - 1))) {
                return;
            }
            const std::string& name = *(call - 1);
            if (const std::string returned = heldType({statement.begin(), call - 1}); !returned.empty()) {
                outline.returnTypes.emplace(name, returned);
            }
            if (inSignals) {
                outline.signalNames.insert(name);
            }
        };
        for (std::size_t i = open + 1; i < end; ++i) {
            const std::string& w = words[i].text;
            if (w == "{" || w == "(") {
                // A body, an initialiser or a parameter list: a brace that ends a function's body
                // ends its statement too.
                const std::size_t shut = closing(words, i);
                const bool functionBody = w == "{" && std::find(statement.begin(), statement.end(), ")") != statement.end();
                if (w == "(") {
                    statement.push_back("(");
                }
                statement.push_back(w == "{" ? "{}" : ")");
                i = shut;
                if (functionBody) {
                    method();
                    statement.clear();
                }
                continue;
            }
            if (w == ":" && !statement.empty()
                && (statement.back() == "public" || statement.back() == "private" || statement.back() == "protected"
                    || statement.back() == "signals" || statement.back() == "slots" || statement.back() == "Q_SIGNALS"
                    || statement.back() == "Q_SLOTS")) {
                inSignals = statement.back() == "signals" || statement.back() == "Q_SIGNALS";
                statement.clear();
                continue;
            }
            if (w != ";") {
                statement.push_back(w);
                continue;
            }
            method();
            std::vector<std::string> declared;
            for (const std::string& part : statement) {
                if (part == "=" || part == "{}") {
                    break;
                }
                declared.push_back(part);
            }
            statement.clear();
            if (declared.size() < 2 || std::count(declared.begin(), declared.end(), "(") > 0
                || !isIdentifier(declared.back())) {
                continue;
            }
            if (const std::string type = heldType({declared.begin(), declared.end() - 1}); !type.empty()) {
                outline.memberTypes[declared.back()] = type;
            }
        }
    }

    // After a parameter list's `(`: the index of a function body's brace, past the qualifiers
    // and a trailing return type; 0 when the list is a call or a declaration's.
    static std::size_t bodyAfter(const std::vector<Token>& words, std::size_t open)
    {
        std::size_t k = closing(words, open) + 1;
        while (k < words.size()) {
            const std::string& w = words[k].text;
            if (w == "const" || w == "noexcept" || w == "override" || w == "final" || w == "&" || w == "mutable") {
                ++k;
            } else if (w == "-" && k + 1 < words.size() && words[k + 1].text == ">") {
                k += 2;
                while (k < words.size() && words[k].text != "{" && words[k].text != ";" && words[k].text != "=") {
                    ++k;
                }
            } else {
                break;
            }
        }
        return k < words.size() && words[k].text == "{" ? k : 0;
    }

    std::string lastClassName_;
};

inline std::string heldType(const std::vector<std::string>& words)
{
    static const std::set<std::string> wrappers{"std", "unique_ptr", "shared_ptr", "weak_ptr", "QPointer", "optional",
        "const", "mutable", "static", "inline", "constexpr", "volatile", "unsigned", "signed", "virtual", "explicit",
        "Q_INVOKABLE", "nodiscard", "override", "final", "noexcept"};
    std::string type;
    for (const std::string& word : words) {
        if (isIdentifier(word) && wrappers.count(word) == 0 && !SourceOutline::isKeyword(word)) {
            type = word;
        }
    }
    return type;
}

}  // namespace tolvane::house
