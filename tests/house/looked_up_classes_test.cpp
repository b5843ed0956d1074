// A class that code looks up through Qt's meta-objects (findChild<T>, findChildren<T>,
// qobject_cast<T>) declares Q_OBJECT. Without it the class has its base's meta-object, so the
// look-up answers every object of the base: a findChildren<ToolPageStack*> returned every stacked
// widget of the window, and a call on one of them as a tool stack was undefined (the sanitizers
// stop there). Every class the app, its fixtures and its tests define is read, and each that is
// looked up so must carry the macro in its body.

#include "source_tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kLookUpRoot = fs::path(TOLVANE_SOURCE_ROOT);
const char* const kLookUpTrees[] = {"client/cmd/desktop_app", "testing", "tests"};

struct LookedUpClasses {
    struct Place {
        std::string file;
        int line = 0;
    };
    // A class's name → the files defining one of that name, each with whether it declares
    // Q_OBJECT (or Q_GADGET).
    std::map<std::string, std::map<std::string, bool>> defined;
    // A class's name → the places it is looked up.
    std::map<std::string, std::vector<Place>> lookedUp;

    void read(const std::string& file, const std::string& text)
    {
        const std::vector<Token> words = tokens(withoutNoise(text));
        // A template's parameter (`template <class Page> Page* pageIn(…)`) is whatever its caller
        // gives: the caller's look-up is the one read.
        std::set<std::string> parameters;
        for (std::size_t i = 0; i + 2 < words.size(); ++i) {
            if ((words[i].text == "<" || words[i].text == ",") && (words[i + 1].text == "class" || words[i + 1].text == "typename")
                && isIdentifier(words[i + 2].text)) {
                parameters.insert(words[i + 2].text);
            }
        }
        for (std::size_t i = 0; i + 2 < words.size(); ++i) {
            const std::string& word = words[i].text;
            if ((word == "findChild" || word == "findChildren" || word == "qobject_cast") && words[i + 1].text == "<") {
                std::size_t at = i + 2;
                if (at < words.size() && words[at].text == "const") {
                    ++at;
                }
                // The last name of a qualified one: `ns :: Stack *`.
                std::string name;
                while (at < words.size() && (isIdentifier(words[at].text) || words[at].text == "::")) {
                    if (words[at].text != "::") {
                        name = words[at].text;
                    }
                    ++at;
                }
                if (!name.empty() && at < words.size() && words[at].text == "*" && parameters.count(name) == 0) {
                    lookedUp[name].push_back({file, words[i].line});
                }
            }
            if ((word == "class" || word == "struct") && isIdentifier(words[i + 1].text)) {
                readDefinition(file, words, i + 1);
            }
        }
    }

    // The class named at `at`, if the words there define one with a base (`Name [final] : … {`).
    void readDefinition(const std::string& file, const std::vector<Token>& words, std::size_t at)
    {
        std::size_t next = at + 1;
        if (next < words.size() && words[next].text == "final") {
            ++next;
        }
        if (next >= words.size() || words[next].text != ":") {
            return;
        }
        while (next < words.size() && words[next].text != "{" && words[next].text != ";") {
            ++next;
        }
        if (next >= words.size() || words[next].text != "{") {
            return;
        }
        bool meta = false;
        int depth = 0;
        for (std::size_t k = next; k < words.size(); ++k) {
            if (words[k].text == "{") {
                ++depth;
            } else if (words[k].text == "}" && --depth == 0) {
                break;
            } else if (depth == 1 && (words[k].text == "Q_OBJECT" || words[k].text == "Q_GADGET")) {
                meta = true;
            }
        }
        const auto [place, added] = defined[words[at].text].emplace(file, meta);
        if (!added) {
            place->second = place->second && meta;
        }
    }

    // "Name (looked up at file:line)" for each look-up of a class without the macro: the class of
    // that name the look-up's own file defines, else the project's, when none of them declares it.
    std::vector<std::string> withoutMetaObject() const
    {
        std::vector<std::string> found;
        for (const auto& [name, places] : lookedUp) {
            const auto definitions = defined.find(name);
            if (definitions == defined.end()) {
                continue;
            }
            for (const Place& place : places) {
                const auto own = definitions->second.find(place.file);
                bool meta = false;
                if (own != definitions->second.end()) {
                    meta = own->second;
                } else {
                    for (const auto& [file, declares] : definitions->second) {
                        meta = meta || declares;
                    }
                }
                if (!meta) {
                    found.push_back(name + " (looked up at " + place.file + ":" + std::to_string(place.line) + ")");
                    break;
                }
            }
        }
        return found;
    }
};

TEST(LookedUpClasses, TheReaderTellsALookedUpClassWithoutItsMetaObject)
{
    LookedUpClasses read;
    read.read("a.h", "class Stack : public QStackedWidget {\npublic:\n    int depth() const;\n};\n"
                     "class Panel final : public QWidget {\n    Q_OBJECT\npublic:\n    struct Inner : public Base { Q_OBJECT };\n};\n"
                     "struct Value : public Base { int x; };\n"
                     "class Counted : public QObject { Q_GADGET };\n"
                     "class Forward;\nclass NotABase { };\n");
    read.read("b.cpp", "for (const Stack* s : w->findChildren<Stack*>()) {}\n"
                       "auto* p = w->findChild<ns::Panel*>(QStringLiteral(\"p\"));\n"
                       "auto* q = qobject_cast<const Counted*>(o);\n"
                       "auto* l = w->findChild<QLabel*>();\n"
                       "Value v; // findChild<Value> without a pointer is no look-up\n");
    read.read("c.cpp", "auto* v = qobject_cast<Value*>(o);\n"
                       "template <class Page>\nPage* pageIn(QWidget* w) { return qobject_cast<Page*>(w); }\n");
    // Two classes of one name: a look-up reads the one its own file defines, else any that
    // declares the macro.
    read.read("d.h", "class Chip : public QWidget {\n    Q_OBJECT\n};\n");
    read.read("e.cpp", "namespace {\nclass Chip : public QLabel {};\n}\nauto* c = w->findChild<Chip*>();\n");
    read.read("f.cpp", "auto* c = w->findChild<Chip*>();\n");
    EXPECT_EQ(read.withoutMetaObject(), (std::vector<std::string>{"Chip (looked up at e.cpp:4)", "Stack (looked up at b.cpp:1)",
                                                                  "Value (looked up at c.cpp:1)"}));
}

TEST(LookedUpClasses, EveryClassLookedUpThroughItsMetaObjectDeclaresIt)
{
    LookedUpClasses read;
    int files = 0;
    for (const char* tree : kLookUpTrees) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kLookUpRoot / tree)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                read.read(fs::relative(entry.path(), kLookUpRoot).generic_string(), readAll(entry.path()));
                ++files;
            }
        }
    }
    EXPECT_GT(files, 3000) << "the sources were not found";
    std::string listed;
    for (const std::string& name : read.withoutMetaObject()) {
        listed += "\n  " + name;
    }
    EXPECT_TRUE(listed.empty()) << "classes looked up through a meta-object they do not declare:" << listed;
}

}  // namespace
