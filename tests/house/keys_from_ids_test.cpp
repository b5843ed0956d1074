// A widget's key (its object name) is how tests, the debug bridge and saved choices find it, so it
// must not change when the language does or when a user names a file: a key is made of a fixed
// prefix and an id, an index or an enum's name. A translated text, a text the widget shows, or a
// file's name joined into a key is read here as a fault, wherever it comes from within the file:
// written in the call, or through a local the call reads. A name from outside (a file, a peer's
// entry) may still make a key through MCPDebugKeys, which slugs it into a key's characters.

#include "app_sources.h"
#include "source_outline.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A call whose result is a text shown to the user or a file's name: a translation, a function named
// for a shown text, or a member reading a widget's text or a file's name (`text(std)`, a free
// function of that name, converts a string).
bool givesShownTextOrFileName(const std::string& callee, bool member)
{
    static const std::set<std::string> members = {"text", "title", "fileName", "baseName", "completeBaseName",
                                                  "filePath", "absoluteFilePath", "displayName"};
    return callee == "tr" || callee == "translate" || (member && members.count(callee) > 0) || endsWith(callee, "Label")
           || endsWith(callee, "Title") || endsWith(callee, "Caption") || endsWith(callee, "DisplayName");
}

// Where the local `name` was last given a value before `before`: the words of its initializer.
std::vector<Token> lastValueOf(const std::vector<Token>& words, const std::string& name, std::size_t before)
{
    for (std::size_t i = before; i-- > 1;) {
        if (words[i].text == name && i + 1 < words.size() && words[i + 1].text == "=" && isIdentifier(words[i - 1].text)) {
            std::vector<Token> value;
            for (std::size_t j = i + 2; j < words.size() && words[j].text != ";"; ++j) {
                value.push_back(words[j]);
            }
            return value;
        }
    }
    return {};
}

// Whether `argument` (words of one expression at `at` in `words`) holds a shown text or a file's
// name, itself or through a local given one earlier in the file. What MCPDebugKeys makes is a key.
bool holdsShownWords(const std::vector<Token>& words, const std::vector<Token>& argument, std::size_t at, int depth = 0)
{
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const std::string& word = argument[i].text;
        if (word == "MCPDebugKeys" || word == "_slug") {
            // Skip that call whole: `MCPDebugKeys :: lanRemoteEntry ( … )`.
            std::size_t open = i;
            while (open < argument.size() && argument[open].text != "(") {
                ++open;
            }
            i = open < argument.size() ? closing(argument, open) : open;
            continue;
        }
        if (!isIdentifier(word)) {
            continue;
        }
        const bool called = i + 1 < argument.size() && argument[i + 1].text == "(";
        // "->" is read as two words.
        const bool ofObject = i > 0 && (argument[i - 1].text == "." || (argument[i - 1].text == ">" && i > 1 && argument[i - 2].text == "-"));
        const bool member = ofObject || (i > 0 && argument[i - 1].text == "::");
        if (called && givesShownTextOrFileName(word, ofObject)) {
            return true;
        }
        // A record's name, title or path read straight into a key (`entry.name`, a peer's file).
        static const std::set<std::string> namedFields = {"name", "fileName", "path", "title", "label", "displayName"};
        if (!called && ofObject && namedFields.count(word) > 0) {
            return true;
        }
        if (!called && !member && depth < 2) {
            const std::vector<Token> value = lastValueOf(words, word, at);
            if (!value.empty() && holdsShownWords(words, value, at, depth + 1)) {
                return true;
            }
        }
    }
    return false;
}

// "line: the call" for each setObjectName of `text` whose key holds a shown text or a file's name.
std::vector<std::string> keysFromShownWords(const std::string& text)
{
    std::vector<std::string> found;
    const std::vector<Token> words = tokens(withoutComments(text));
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text != "setObjectName" || words[i + 1].text != "(") {
            continue;
        }
        const std::size_t close = closing(words, i + 1);
        const std::vector<Token> argument(words.begin() + std::ptrdiff_t(i + 2), words.begin() + std::ptrdiff_t(close));
        if (holdsShownWords(words, argument, i)) {
            std::string call;
            for (const Token& word : argument) {
                call += word.text;
            }
            found.push_back(std::to_string(words[i].line) + ": " + call);
        }
    }
    return found;
}

TEST(KeysFromIds, AKeyJoiningAShownTextOrAFileNameIsToldFromOneMadeOfAnId)
{
    struct Case {
        const char* code;
        bool faulty;
    };
    const std::vector<Case> cases = {
        // A translated text, written in the call or read through a local.
        {"w->setObjectName(QStringLiteral(\"k_\") + tolvane::tr(QStringLiteral(\"a.b\")));", true},
        {"const QString label = detectionFilterLabel(type);\nw->setObjectName(QStringLiteral(\"count_\") + label);", true},
        {"const QString shown = tr(key);\nconst QString name = shown;\nw->setObjectName(QStringLiteral(\"k_\") + name);", true},
        // The text a widget shows, and a file's name.
        {"w->setObjectName(QStringLiteral(\"k_\") + button->text());", true},
        {"w->setObjectName(QStringLiteral(\"file_\") + QFileInfo(path).completeBaseName());", true},
        {"const QString name = info.fileName();\nw->setObjectName(QStringLiteral(\"file_\") + name);", true},
        // An id, an enum's name, an index, a key given by the caller, or a name made a key by MCPDebugKeys.
        {"const QString name = personaPresetName(preset);\nw->setObjectName(QStringLiteral(\"preset_\") + name);", false},
        {"w->setObjectName(QStringLiteral(\"row_\") + QString::number(index));", false},
        {"w->setObjectName(key);", false},
        {"w->setObjectName(MCPDebugKeys::lanRemoteEntry(entry.name));", false},
        {"w->setObjectName(QStringLiteral(\"lan_remote_entry_\") + entry.name);", true},
        {"w->setObjectName(QStringLiteral(\"item_\") + MCPDebugKeys::_slug(info.fileName()));", false},
        {"w->setObjectName(record.id + QStringLiteral(\"_label\"));", false},
        {"const QString id = text(modelId);\nw->setObjectName(QStringLiteral(\"model_\") + id);", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!keysFromShownWords(c.code).empty(), c.faulty) << c.code;
    }
}

TEST(KeysFromIds, NoKeyOfTheAppJoinsAShownTextOrAFileName)
{
    std::vector<std::string> faults;
    for (const SourceFile& file : appSources()) {
        for (const std::string& place : keysFromShownWords(file.text)) {
            faults.push_back(file.path + ":" + place);
        }
    }
    std::string listed;
    for (const std::string& fault : faults) {
        listed += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << "keys made of a shown text or a file's name:" << listed;
}

}  // namespace
