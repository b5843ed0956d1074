// A tool page part's style says how the part looks, never what it is called or what it says. The
// page gives one key prefix that each part names its widgets from (tool_part_keys.h), and the
// words come from the tables where the part is built; a key or a text in a style would let two
// families name one part two ways again. Every struct of the tool page kit whose name ends in
// Style or Look (and every struct nested in one) is read: no member may be named as a key (key,
// keys, ...Key, ...Keys), and no QString or TableText member may be named as a text (...Text,
// ...Label, ...Tooltip, ...Title, ...Message); a table text is a text whatever its name.

#include "source_tokens.h"
#include "source_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

using tolvane::house::kRoot;
const fs::path kKit = "client/cmd/desktop_app/core/widgets/tool_page";

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isStyleName(const std::string& name)
{
    return endsWith(name, "Style") || endsWith(name, "Look");
}

bool isKeyName(const std::string& name)
{
    return name == "key" || name == "keys" || endsWith(name, "Key") || endsWith(name, "Keys");
}

bool isTextName(const std::string& name)
{
    for (const char* word : {"text", "label", "tooltip", "title", "message"}) {
        std::string capital(word);
        capital[0] = char(std::toupper(static_cast<unsigned char>(capital[0])));
        if (name == word || endsWith(name, capital)) {
            return true;
        }
    }
    return false;
}

// A member of a style that should not be there: "Style::member:line".
struct Fault {
    std::string where;
    int line = 0;
};

// One member declaration of a style body, its words up to the `;` at its own depth.
void judgeMember(const std::string& style, const std::vector<Token>& words, std::vector<Fault>& faults)
{
    if (words.empty() || words[0].text == "using" || words[0].text == "friend") {
        return;
    }
    // The name is the last word before its initializer; a '(' before it makes a function.
    std::size_t end = 0;
    int angle = 0;
    for (; end < words.size(); ++end) {
        const std::string& word = words[end].text;
        angle += word == "<" ? 1 : word == ">" ? -1 : 0;
        if (angle == 0 && (word == "=" || word == "{")) {
            break;
        }
        if (angle == 0 && word == "(") {
            return;
        }
    }
    if (end == 0 || !isIdentifier(words[end - 1].text)) {
        return;
    }
    const std::string& name = words[end - 1].text;
    bool textType = false;
    bool tableText = false;
    for (std::size_t i = 0; i + 1 < end; ++i) {
        textType = textType || words[i].text == "QString";
        tableText = tableText || words[i].text == "TableText";
    }
    if (isKeyName(name) || tableText || (textType && isTextName(name))) {
        faults.push_back({style + "::" + name, words[end - 1].line});
    }
}

// Reads the body of a style from the word after its `{`; returns the index after its `}`.
std::size_t readStyle(const std::string& style, const std::vector<Token>& t, std::size_t i, std::vector<Fault>& faults);

// At `i`, a struct or class head: returns the index of its body's `{` and its name, or none.
bool typeHead(const std::vector<Token>& t, std::size_t i, std::size_t& open, std::string& name)
{
    if (t[i].text != "struct" && t[i].text != "class") {
        return false;
    }
    std::size_t j = i + 1;
    name.clear();
    while (j < t.size() && (isIdentifier(t[j].text) || t[j].text == "::")) {
        if (t[j].text != "final") {
            name = t[j].text;
        }
        ++j;
    }
    while (j < t.size() && t[j].text != "{" && t[j].text != ";" && t[j].text != "(" && t[j].text != ">") {
        ++j;
    }
    if (name.empty() || j >= t.size() || t[j].text != "{") {
        return false;
    }
    open = j;
    return true;
}

std::size_t skipBraces(const std::vector<Token>& t, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        depth += t[i].text == "{" ? 1 : t[i].text == "}" ? -1 : 0;
        if (depth == 0) {
            return i + 1;
        }
    }
    return t.size();
}

std::size_t readStyle(const std::string& style, const std::vector<Token>& t, std::size_t i, std::vector<Fault>& faults)
{
    std::vector<Token> member;
    while (i < t.size() && t[i].text != "}") {
        std::size_t open = 0;
        std::string nested;
        if (member.empty() && typeHead(t, i, open, nested)) {
            // A struct nested in a style is a part of that style.
            i = readStyle(style + "::" + nested, t, open + 1, faults);
            continue;
        }
        if (member.empty() && t[i].text == "enum") {
            while (i < t.size() && t[i].text != "{" && t[i].text != ";") {
                ++i;
            }
            i = i < t.size() && t[i].text == "{" ? skipBraces(t, i) : i + 1;
            continue;
        }
        if (t[i].text == "{") {
            // An initializer, or an inline function's body, which ends its declaration.
            const bool function = std::any_of(member.begin(), member.end(), [](const Token& word) { return word.text == "("; });
            member.push_back(t[i]);
            i = skipBraces(t, i);
            if (function) {
                member.clear();
            }
            continue;
        }
        if (t[i].text == ";") {
            judgeMember(style, member, faults);
            member.clear();
        } else if (t[i].text == ":" && member.size() == 1) {
            member.clear();  // an access label
        } else {
            member.push_back(t[i]);
        }
        ++i;
    }
    return i + 1;
}

// The faults of every style in one source text.
std::vector<Fault> styleFaults(const std::string& source)
{
    const std::vector<Token> t = tokens(withoutNoise(source));
    std::vector<Fault> faults;
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t open = 0;
        std::string name;
        if (typeHead(t, i, open, name) && isStyleName(name)) {
            i = readStyle(name, t, open + 1, faults);
            continue;
        }
        ++i;
    }
    return faults;
}

std::vector<std::string> shown(const std::vector<Fault>& faults)
{
    std::vector<std::string> out;
    for (const Fault& fault : faults) {
        out.push_back(fault.where + ":" + std::to_string(fault.line));
    }
    return out;
}

TEST(StyleHoldsNoKeys, TheReaderFindsKeysAndTextsInStylesOnly)
{
    const std::string source = R"cpp(
namespace tolvane {
struct BarStyle {
    QMargins padding{8, 8, 8, 8};
    TextLookFn titleLook;
    QString glyph = QStringLiteral("folder");
    QString backKey = QStringLiteral("tool_page_back");
    QString key;
    QStringList partKeys;
    std::optional<QString> emptyText;
    QString title;
    TableText note;
    int lines() const { QString key; return 1; }
    std::function<QString(const QString& title)> titleOf;
};
class Row : public QWidget {
public:
    struct Look {
        struct Frame {
            QString clearTooltip;
            double radius = 8;
        };
        std::optional<Frame> frame;
        enum class Kind { plain, key };
    };
    struct Params {
        QString key;
        QString title;
    };
};
// struct CommentStyle { QString key; };
}  // namespace tolvane
)cpp";
    EXPECT_EQ(shown(styleFaults(source)),
              (std::vector<std::string>{"BarStyle::backKey:7", "BarStyle::key:8", "BarStyle::partKeys:9",
                                        "BarStyle::emptyText:10", "BarStyle::title:11", "BarStyle::note:12",
                                        "Look::Frame::clearTooltip:20"}));
}

TEST(StyleHoldsNoKeys, NoToolPageStyleHoldsAKeyOrAText)
{
    const fs::path kit = kRoot / kKit;
    ASSERT_TRUE(fs::exists(kit)) << kit;
    std::size_t headers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kit)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") {
            continue;
        }
        ++headers;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const Fault& fault : styleFaults(text.str())) {
            ADD_FAILURE() << fs::relative(entry.path(), kRoot).string() << ":" << fault.line << ": " << fault.where
                          << " is a key or a text in a style; the page gives the key prefix, the tables the words";
        }
    }
    EXPECT_GT(headers, 10u);
}

}  // namespace
