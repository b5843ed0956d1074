#pragma once

// What the names of one source stand for, resolved once for every house check that meets a name:
// each declaration with its type and initialiser (a local, a parameter, a member, a variable of a
// namespace, a function and the type it returns), each alias (`using X = …`, `typedef … X`), and
// the bodies of its functions and lambdas. So a check reading `.run = none` can ask what `none`
// holds where it stands, one reading `SaveRun* saving_` what a SaveRun is, and one reading a
// callback which code runs when it is called.
//
//   const FileNames names(source);
//   names.valueOf("none", at)                  // "nullptr" after `ToolRunBase* none = nullptr;`
//   names.resolvedType("SaveRun*")              // "ToolRun<SavedFile>*"
//   for (const Scope* body : names.reachedBy(callback, at)) { ... names.code.substr(body->open, ...) }
//
// `code` is the source without its noise (withoutNoise) and `literals` with its literals kept
// (withoutComments); positions are the same in both, so a place found in one reads in the other.

#include "source_declarations.h"
#include "source_scopes.h"
#include "source_tokens.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tolvane::house {

// The identifier a type is a kind of, past its specifiers and qualifiers: `StateHolder` of
// `const tolvane::StateHolder<int>&`, `unique_ptr` of `std::unique_ptr<ToolRun<X>>`.
inline std::string typeHead(const std::string& type)
{
    static const std::set<std::string> specifiers = {"const", "constexpr", "static", "inline", "mutable", "volatile",
        "extern", "thread_local", "virtual", "explicit", "typename", "consteval", "constinit", "friend", "struct", "class"};
    const std::vector<Token> words = tokens(type);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].text;
        if (w == "<") {
            break;
        }
        if (isIdentifier(w) && specifiers.count(w) == 0 && !(i + 1 < words.size() && words[i + 1].text == "::")) {
            return w;
        }
    }
    return {};
}

// The text of the template arguments of a type (`ToolRun<X>` of `std::unique_ptr<ToolRun<X>>`),
// split at the commas between them; empty for a type without.
inline std::vector<std::string> templateArguments(const std::string& type)
{
    const std::size_t open = type.find('<');
    const std::size_t close = type.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return {};
    }
    std::vector<std::string> parts;
    int depth = 0;
    std::string current;
    for (std::size_t i = open + 1; i < close; ++i) {
        const char c = type[i];
        depth += c == '<' || c == '(' ? 1 : c == '>' || c == ')' ? -1 : 0;
        if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    for (std::string& part : parts) {
        const std::size_t first = part.find_first_not_of(" \t\n");
        const std::size_t last = part.find_last_not_of(" \t\n");
        part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
    }
    return parts;
}

inline std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    const std::size_t last = text.find_last_not_of(" \t\n\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// How many blanks `text` starts with.
inline std::size_t leadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    return first == std::string::npos ? text.size() : first;
}

class FileNames {
public:
    std::string code;
    std::string literals;
    std::vector<Token> words;  // of `literals`: a literal is one word, with its text
    std::vector<Scope> scopes;
    std::vector<Declaration> declarations;
    std::vector<Alias> aliases;

    explicit FileNames(const std::string& source)
        : code(withoutNoise(source)), literals(withoutComments(source)), words(tokens(literals)), scopes(scopesOf(code))
    {
        DeclaredNames declared = declaredNames(code, words, scopes);
        declarations = std::move(declared.declarations);
        aliases = std::move(declared.aliases);
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            byName_[declarations[i].name].push_back(i);
        }
        for (std::size_t i = 0; i < scopes.size(); ++i) {
            if (!scopes[i].isLambda()) {
                const std::size_t at = scopes[i].name.rfind("::");
                functions_[at == std::string::npos ? scopes[i].name : scopes[i].name.substr(at + 2)].push_back(i);
            }
        }
    }

    // The text of [from, to) as code, or with its literals.
    std::string text(std::size_t from, std::size_t to, Keep view = Keep::code) const
    {
        const std::string& of = view == Keep::code ? code : literals;
        return from < to && from < of.size() ? of.substr(from, std::min(to, of.size()) - from) : std::string();
    }

    std::string valueText(const Declaration& declared, Keep view = Keep::code) const
    {
        return trimmed(text(declared.valueFrom, declared.valueTo, view));
    }

    // The variable or parameter `name` stands for at `at` (the nearest declaration before it whose
    // block holds it), not a member nor a function; null for none.
    const Declaration* declarationOf(const std::string& name, std::size_t at) const
    {
        const auto found = byName_.find(name);
        if (found == byName_.end()) {
            return nullptr;
        }
        const Declaration* nearest = nullptr;
        for (const std::size_t index : found->second) {
            const Declaration& d = declarations[index];
            if (d.kind != Declaration::Kind::member && d.kind != Declaration::Kind::function && d.from <= at && at < d.to &&
                (!nearest || d.at > nearest->at)) {
                nearest = &d;
            }
        }
        return nearest;
    }

    // Every declaration of `name` in the file, of any kind.
    std::vector<const Declaration*> declarationsNamed(const std::string& name) const
    {
        std::vector<const Declaration*> found;
        if (const auto named = byName_.find(name); named != byName_.end()) {
            for (const std::size_t index : named->second) {
                found.push_back(&declarations[index]);
            }
        }
        return found;
    }

    // What `expression` (standing at `at`) holds, followed through the variables it names and the
    // casts and moves around them: `none` of `ToolRunBase* none = nullptr` is `nullptr`,
    // `static_cast<ToolRunBase*>(held)` of `auto* held = run_` is `run_`.
    std::string valueOf(std::string expression, std::size_t at, Keep view = Keep::code) const
    {
        static const std::set<std::string> casts = {"static_cast", "reinterpret_cast", "const_cast", "dynamic_cast",
                                                    "qobject_cast"};
        for (int depth = 0; depth < 8; ++depth) {
            at += leadingBlanks(expression);
            expression = trimmed(expression);
            const std::vector<Token> parts = tokens(expression);
            if (parts.empty()) {
                return expression;
            }
            // A cast, or a move: what it is given.
            std::size_t inner = std::string::npos;
            if (parts.size() > 3 && casts.count(parts[0].text) > 0 && parts[1].text == "<") {
                inner = expression.find('(', expression.find('>'));
            } else if (parts.size() > 3 && parts[0].text == "std" && parts[1].text == "::" && parts[2].text == "move") {
                inner = expression.find('(');
            } else if (parts[0].text == "(" && expression.back() == ')' && argumentsFrom(expression, 1).size() == expression.size() - 2) {
                inner = 0;
            }
            if (inner != std::string::npos && expression.back() == ')') {
                const std::string held = argumentsFrom(expression, inner + 1);
                if (held.size() == expression.size() - inner - 2) {
                    at += inner + 1;
                    expression = held;
                    continue;
                }
            }
            if (parts.size() != 1 || !isIdentifier(parts[0].text)) {
                return expression;
            }
            const Declaration* declared = declarationOf(parts[0].text, at);
            if (!declared || !declared->initialised) {
                return expression;
            }
            expression = declared->valueTo > declared->valueFrom ? text(declared->valueFrom, declared->valueTo, view) : "{}";
            at = declared->valueFrom;
        }
        return expression;
    }

    // `expression` (standing at `at`) with each variable it names written out as what it holds,
    // to a few steps: `name.left(dot)` after `auto dot = name.lastIndexOf('.')` reads
    // `name.left((name.lastIndexOf('.')))`.
    std::string expanded(const std::string& expression, std::size_t at, Keep view = Keep::code, int depth = 3) const
    {
        if (depth == 0) {
            return expression;
        }
        std::string out;
        const std::vector<Token> parts = tokens(expression);
        std::size_t copied = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Token& part = parts[i];
            const bool reached = i > 0 && (parts[i - 1].text == "." || parts[i - 1].text == "::" || parts[i - 1].text == ">");
            const bool called = i + 1 < parts.size() && parts[i + 1].text == "(";
            if (!isIdentifier(part.text) || reached || called) {
                continue;
            }
            const Declaration* declared = declarationOf(part.text, at + part.at);
            if (!declared || !declared->initialised || declared->valueTo <= declared->valueFrom
                || (declared->valueFrom <= at + part.at && at + part.at < declared->valueTo)) {
                continue;
            }
            out += expression.substr(copied, part.at - copied);
            out += "(" + expanded(text(declared->valueFrom, declared->valueTo, view), declared->valueFrom, view, depth - 1) + ")";
            copied = part.at + part.text.size();
        }
        return out + expression.substr(copied);
    }

    // The type with the aliases it names written out, those of this file and those given.
    std::string resolvedType(const std::string& type, const std::map<std::string, std::string>& more = {}) const
    {
        std::string resolved = type;
        for (int depth = 0; depth < 6; ++depth) {
            std::string out;
            bool changed = false;
            const std::vector<Token> parts = tokens(resolved);
            std::size_t copied = 0;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (!isIdentifier(parts[i].text) || (i > 0 && parts[i - 1].text == "::")) {
                    continue;
                }
                std::string target = aliasOf(parts[i].text);
                if (target.empty()) {
                    const auto given = more.find(parts[i].text);
                    target = given == more.end() ? std::string() : given->second;
                }
                if (target.empty() || target == parts[i].text) {
                    continue;
                }
                out += resolved.substr(copied, parts[i].at - copied) + target;
                copied = parts[i].at + parts[i].text.size();
                changed = true;
            }
            if (!changed) {
                break;
            }
            resolved = out + resolved.substr(copied);
        }
        return resolved;
    }

    std::string aliasOf(const std::string& name) const
    {
        for (const Alias& alias : aliases) {
            if (alias.name == name) {
                return alias.type;
            }
        }
        return {};
    }

    // The file's functions whose name (or its last part: `showPhase` of `Page::showPhase`) is `name`.
    std::vector<const Scope*> functionsNamed(const std::string& name) const
    {
        const std::size_t at = name.rfind("::");
        const std::string last = at == std::string::npos ? name : name.substr(at + 2);
        std::vector<const Scope*> found;
        if (const auto named = functions_.find(last); named != functions_.end()) {
            for (const std::size_t index : named->second) {
                const Scope* scope = &scopes[index];
                // `Page::showPhase` is the one so named, or one defined in its class (named `showPhase`).
                if (at == std::string::npos || scope->name == name || scope->name == last) {
                    found.push_back(scope);
                }
            }
        }
        return found;
    }

    // The bodies that run when `callback` (standing at `at`) is called: a lambda's, a member's named
    // by `&Class::member` or bound by std::bind, what a variable holding one holds, a function named,
    // and the file's functions those bodies call, to any depth (not the lambdas they make, which
    // run later: ownText leaves them out of a body's text).
    std::vector<const Scope*> reachedBy(const std::string& callback, std::size_t at) const
    {
        std::vector<const Scope*> reached;
        std::set<const Scope*> seen;
        reach(callback, at, reached, seen, 0);
        return reached;
    }

    // The bodies the calls made in `body` reach, `body` first.
    std::vector<const Scope*> reachedFrom(const Scope& body) const
    {
        std::vector<const Scope*> reached;
        std::set<const Scope*> seen;
        enter(&body, reached, seen, 0);
        return reached;
    }

    // The code of a body without the lambdas it makes (blanked), which run when what they are given
    // to calls them, not with it.
    std::string ownText(const Scope& body) const
    {
        std::string own = text(body.open, body.close);
        for (const Scope* later : lambdasIn(body)) {
            for (std::size_t at = later->from; at < later->close + 1 && at - body.open < own.size(); ++at) {
                own[at - body.open] = own[at - body.open] == '\n' ? '\n' : ' ';
            }
        }
        return own;
    }

    // The expressions `function` returns (`return …;`, not those of the lambdas it makes), each with
    // where it stands.
    std::vector<Argument> returnedBy(const Scope& function) const
    {
        std::vector<Argument> returned;
        const std::vector<const Scope*> later = lambdasIn(function);
        for (std::size_t i = firstWordAt(function.open); i < words.size() && words[i].at < function.close; ++i) {
            if (words[i].text != "return" && words[i].text != "co_return") {
                continue;
            }
            if (std::any_of(later.begin(), later.end(), [&](const Scope* l) { return l->holds(words[i].at); })) {
                continue;
            }
            std::size_t end = i + 1;
            for (int depth = 0; end < words.size() && !(depth == 0 && words[end].text == ";"); ++end) {
                depth += words[end].text == "(" || words[end].text == "{" || words[end].text == "[" ? 1 : 0;
                depth -= words[end].text == ")" || words[end].text == "}" || words[end].text == "]" ? 1 : 0;
            }
            if (i + 1 < end && end < words.size()) {
                returned.push_back({text(words[i + 1].at, words[end].at), words[i + 1].at});
            }
        }
        return returned;
    }

private:
    // The lambdas made inside `scope` (at any depth).
    std::vector<const Scope*> lambdasIn(const Scope& scope) const
    {
        std::vector<const Scope*> made;
        for (const Scope& inner : scopes) {
            if (inner.isLambda() && inner.from > scope.open && inner.close < scope.close) {
                made.push_back(&inner);
            }
        }
        return made;
    }

    void enter(const Scope* scope, std::vector<const Scope*>& reached, std::set<const Scope*>& seen, int depth) const
    {
        if (!seen.insert(scope).second) {
            return;
        }
        reached.push_back(scope);
        if (depth > 8) {
            return;
        }
        // The calls it makes: of a function of the file, or of a variable that holds a callback. A
        // lambda it makes runs later, when what it is given to calls it: its calls are not made here.
        const std::vector<const Scope*> later = lambdasIn(*scope);
        for (std::size_t i = firstWordAt(scope->open); i + 1 < words.size() && words[i].at < scope->close; ++i) {
            if (const auto made = std::find_if(later.begin(), later.end(), [&](const Scope* l) { return l->holds(words[i].at); });
                made != later.end()) {
                i = firstWordAt((*made)->close) - 1;
                continue;
            }
            if (!isIdentifier(words[i].text) || words[i + 1].text != "(") {
                continue;
            }
            const bool onThis = i > 2 && words[i - 1].text == ">" && words[i - 2].text == "-" && words[i - 3].text == "this";
            if (i > 0 && !onThis && (words[i - 1].text == "." || words[i - 1].text == "::" || words[i - 1].text == ">")) {
                continue;
            }
            if (const Declaration* held = declarationOf(words[i].text, words[i].at); held && held->initialised) {
                reach(text(held->valueFrom, held->valueTo), held->valueFrom, reached, seen, depth + 1);
                continue;
            }
            for (const Scope* called : functionsNamed(words[i].text)) {
                enter(called, reached, seen, depth + 1);
            }
        }
    }

    void reach(const std::string& callback, std::size_t at, std::vector<const Scope*>& reached, std::set<const Scope*>& seen,
               int depth) const
    {
        const std::string expression = trimmed(callback);
        if (expression.empty() || depth > 8) {
            return;
        }
        at += leadingBlanks(callback);
        const std::vector<Token> parts = tokens(expression);
        if (parts[0].text == "[") {
            for (const Scope& scope : scopes) {
                if (scope.from == at) {
                    enter(&scope, reached, seen, depth);
                }
            }
            return;
        }
        // std::bind(&Page::showPhase, this), std::bind_front(...): what it binds.
        if (parts.size() > 4 && parts[0].text == "std" && (parts[2].text == "bind" || parts[2].text == "bind_front")
            && parts[3].text == "(") {
            const std::vector<Argument> bound = argumentsAt(expression, parts[3].at + 1);
            if (!bound.empty()) {
                reach(bound[0].text, at + bound[0].at, reached, seen, depth + 1);
            }
            return;
        }
        if (parts[0].text == "&" && parts.size() > 1) {
            std::string member;
            for (std::size_t i = 1; i < parts.size(); ++i) {
                member += parts[i].text;
            }
            for (const Scope* function : functionsNamed(member)) {
                enter(function, reached, seen, depth);
            }
            return;
        }
        if (parts.size() == 1 && isIdentifier(parts[0].text)) {
            if (const Declaration* held = declarationOf(parts[0].text, at); held && held->initialised) {
                const std::string value = text(held->valueFrom, held->valueTo);
                reach(value, held->valueFrom, reached, seen, depth + 1);
                return;
            }
            for (const Scope* function : functionsNamed(parts[0].text)) {
                enter(function, reached, seen, depth);
            }
        }
    }

    std::size_t firstWordAt(std::size_t at) const
    {
        return std::size_t(std::lower_bound(words.begin(), words.end(), at, [](const Token& w, std::size_t p) { return w.at < p; })
                           - words.begin());
    }

    std::map<std::string, std::vector<std::size_t>> byName_;
    // By the last part of their names, as indexes into `scopes`.
    std::map<std::string, std::vector<std::size_t>> functions_;
};

}  // namespace tolvane::house
