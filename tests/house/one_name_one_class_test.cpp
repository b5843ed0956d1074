// One name is one class: no two files define a class, struct, union or enum of the same name in
// the same namespace. The modules are linked into one library (and the tests into their programs),
// so two such definitions break the one-definition rule: their inline members share mangled names,
// the linker keeps one copy, and code compiled against one layout runs the other's. A plain build
// hides it by luck; the sanitizers end the app on it. Classes of an anonymous namespace, of a
// function body or nested in another class are not at namespace scope and are left out.

#include "source_root.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tolvane::house::isIdentifier;
using tolvane::house::isWordChar;
using tolvane::house::Token;
using tolvane::house::tokens;
using tolvane::house::withoutNoise;

using tolvane::house::kRoot;
const char* const kTrees[] = {"client", "testing", "tests", "bench"};

bool isCodeFile(const fs::path& file)
{
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".cc";
}

// A definition at namespace scope: "ns::inner" and the (possibly qualified) name, with its line.
struct Definition {
    std::string scope;
    std::string name;
    int line = 0;
};

// Every class, struct, union and enum defined at the scope of a named namespace (or the global
// one) in one source text. Forward declarations, template parameters, elaborated type names,
// specialisations and classes inside anonymous namespaces, classes or functions are not.
std::vector<Definition> namespaceScopeDefinitions(const std::string& source)
{
    enum class Kind { Named, Anonymous, Class, Other };
    struct Scope {
        Kind kind;
        std::string name;
    };
    const std::vector<Token> t = tokens(withoutNoise(source));
    const std::size_t n = t.size();
    std::vector<Scope> stack;
    std::vector<Definition> found;
    std::size_t i = 0;
    while (i < n) {
        const std::string& word = t[i].text;
        if (word == "namespace") {
            std::size_t j = i + 1;
            std::string name;
            while (j < n && t[j].text != "{" && t[j].text != ";" && t[j].text != "=") {
                if (t[j].text != "inline") {
                    name += t[j].text;
                }
                ++j;
            }
            if (j < n && t[j].text == "{") {
                stack.push_back({name.empty() ? Kind::Anonymous : Kind::Named, name});
            }
            i = j + 1;
            continue;
        }
        if (word == "class" || word == "struct" || word == "union" || word == "enum") {
            const std::string before = i > 0 ? t[i - 1].text : std::string();
            if (before == "<" || before == "," || before == "friend" || before == "enum") {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            if (word == "enum" && j < n && (t[j].text == "class" || t[j].text == "struct")) {
                ++j;
            }
            // Attributes: [[nodiscard]], [[deprecated("...")]].
            while (j + 1 < n && t[j].text == "[" && t[j + 1].text == "[") {
                int depth = 0;
                for (; j < n; ++j) {
                    if (t[j].text == "[") {
                        ++depth;
                    } else if (t[j].text == "]" && --depth == 0) {
                        ++j;
                        break;
                    }
                }
            }
            // The head up to the body or the end: export macros, the name (qualified or not), final.
            std::vector<std::string> head;
            while (j < n && (isIdentifier(t[j].text) || t[j].text == "::")) {
                head.push_back(t[j].text);
                ++j;
            }
            if (!head.empty() && head.back() == "final") {
                head.pop_back();
            }
            std::string name;
            for (auto it = head.rbegin(); it != head.rend(); ++it) {
                const bool separator = *it == "::";
                if (!name.empty() && !separator && name.rfind("::", 0) != 0) {
                    break;
                }
                name = *it + name;
            }
            const std::string next = j < n ? t[j].text : std::string();
            if (!name.empty() && (next == "{" || next == ":")) {
                std::size_t k = j;
                while (k < n && t[k].text != "{" && t[k].text != ";") {
                    ++k;
                }
                if (k < n && t[k].text == "{") {
                    bool atNamespaceScope = true;
                    std::string scope;
                    for (const Scope& outer : stack) {
                        atNamespaceScope = atNamespaceScope && outer.kind == Kind::Named;
                        scope += (scope.empty() ? "" : "::") + outer.name;
                    }
                    if (atNamespaceScope) {
                        found.push_back({scope, name, t[i].line});
                    }
                    stack.push_back({Kind::Class, name});
                    i = k + 1;
                    continue;
                }
            }
            ++i;
            continue;
        }
        if (word == "{") {
            stack.push_back({Kind::Other, {}});
        } else if (word == "}" && !stack.empty()) {
            stack.pop_back();
        }
        ++i;
    }
    return found;
}

TEST(OneNameOneClass, TheReaderFindsNamespaceScopeDefinitionsOnly)
{
    const std::string source = R"cpp(
#include "x.h"
#define MAKE(name) struct name {}
namespace tolvane {
struct Plain { int a = 0; };
class [[nodiscard]] Marked : public QObject {
    struct Nested {};
    void f() { struct Local {}; }
};
struct Forward;
enum class Colour : int { Red };
template <class T, typename U = class Default> struct Box { T value; };
template <> struct Box<int> { int value; };
struct Plain* pointerOf();
namespace { struct Hidden {}; }
namespace inner::deeper { struct Deep final {}; }
// struct Commented {};
const char* text = "struct Quoted {};";
}  // namespace tolvane
struct Global {};
)cpp";
    std::vector<std::string> seen;
    for (const Definition& definition : namespaceScopeDefinitions(source)) {
        seen.push_back(definition.scope + "|" + definition.name + "|" + std::to_string(definition.line));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"tolvane|Plain|5", "tolvane|Marked|6", "tolvane|Colour|11",
                                              "tolvane|Box|12", "tolvane::inner::deeper|Deep|16",
                                              "|Global|20"}));
}

// The names defined in more than one of `sources` (file, text), each with its places. Names are
// compared without case: two classes whose names differ in case only, in files whose names then
// differ in case only too, are one name to a reader and to a file system that folds case.
std::map<std::string, std::set<std::string>> namesDefinedInTwoFiles(const std::vector<std::pair<std::string, std::string>>& sources)
{
    std::map<std::string, std::set<std::string>> where;  // "scope::name" folded -> "file:line name"
    for (const auto& [file, text] : sources) {
        for (const Definition& definition : namespaceScopeDefinitions(text)) {
            const std::string name = definition.scope.empty() ? definition.name : definition.scope + "::" + definition.name;
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            where[folded].insert(file + ":" + std::to_string(definition.line) + " " + name);
        }
    }
    std::map<std::string, std::set<std::string>> twice;
    for (const auto& [name, places] : where) {
        std::set<std::string> inFiles;
        for (const std::string& place : places) {
            inFiles.insert(place.substr(0, place.rfind(':')));
        }
        if (inFiles.size() > 1) {
            twice[name] = places;
        }
    }
    return twice;
}

TEST(OneNameOneClass, TwoFilesDefiningANameClashWhateverTheCaseOfItsLetters)
{
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        std::set<std::string> clashes;
    };
    const Case cases[] = {
        {"one name", "namespace a { struct Service {}; }", "namespace a { class Service {}; }", {"a::service"}},
        {"names differing in case only", "namespace a { struct LLMGrpcService {}; }", "namespace a { class LlmGrpcService {}; }",
         {"a::llmgrpcservice"}},
        {"one name in two namespaces", "namespace a { struct Service {}; }", "namespace b { struct Service {}; }", {}},
        {"two names", "namespace a { struct Service {}; }", "namespace a { struct Services {}; }", {}},
    };
    for (const Case& c : cases) {
        std::set<std::string> clashes;
        for (const auto& [name, places] : namesDefinedInTwoFiles({{"one.h", c.first}, {"two.h", c.second}})) {
            clashes.insert(name);
        }
        EXPECT_EQ(clashes, c.clashes) << c.name;
    }
}

TEST(OneNameOneClass, NoTwoFilesDefineOneNameInOneNamespace)
{
    std::vector<std::pair<std::string, std::string>> sources;
    for (const char* tree : kTrees) {
        if (!fs::exists(kRoot / tree)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / tree)) {
            if (!entry.is_regular_file() || !isCodeFile(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            sources.emplace_back(fs::relative(entry.path(), kRoot).string(), text.str());
        }
    }
    ASSERT_GT(sources.size(), 1000u) << "no sources under " << kRoot;
    for (const auto& [name, places] : namesDefinedInTwoFiles(sources)) {
        std::string list;
        for (const std::string& place : places) {
            list += "\n  " + place;
        }
        ADD_FAILURE() << name << " is defined in more than one file (names compared without case):" << list;
    }
}

}  // namespace
