// What a screen reader says of a part comes from the translation tables, as every visible text
// does: no accessible name or description of the app is a literal. A literal reads the same in
// every language, so the scan reads the sources rather than screens: one pass covers every view,
// those no suite shows included, and every language at once.
//
// A call's argument is read with the calls it makes taken out: a text of tr() or t(), and what a
// helper builds from its own arguments (iconButtonName(glyph, tip)), are the helper's business.
// What is left may join texts, but holds no literal with anything but blanks in it.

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

const fs::path kAppRoot = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// The wrappers a literal is written in: what they hold is the literal itself.
bool wrapsLiteral(const std::string& callee)
{
    static const std::vector<std::string> wrappers = {"QStringLiteral", "QLatin1String", "QLatin1StringView",
                                                      "QString::fromUtf8", "QString::fromLatin1", "QString"};
    for (const std::string& wrapper : wrappers) {
        if (callee == wrapper) {
            return true;
        }
    }
    return false;
}

// The end of the string or character literal that opens at `at` (the index past its closing quote).
std::size_t literalEnd(const std::string& text, std::size_t at)
{
    const char quote = text[at];
    std::size_t i = at + 1;
    while (i < text.size() && text[i] != quote) {
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

// The index of the parenthesis closing the one at `open`, literals skipped; npos when unbalanced.
std::size_t closingParen(const std::string& text, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = literalEnd(text, i);
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
        ++i;
    }
    return std::string::npos;
}

// The name called just before the parenthesis at `open` ("tolvane::tr", "QStringLiteral"); empty
// for a bracket that groups.
std::string calleeBefore(const std::string& text, std::size_t open)
{
    std::size_t start = open;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_' ||
                         text[start - 1] == ':')) {
        --start;
    }
    return text.substr(start, open - start);
}

// `argument` with every call in it taken out, but the literal wrappers.
std::string withoutCalls(const std::string& argument)
{
    std::string kept;
    for (std::size_t i = 0; i < argument.size();) {
        const char c = argument[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = literalEnd(argument, i);
            kept += argument.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == '(') {
            const std::string callee = calleeBefore(argument, i);
            const std::size_t close = closingParen(argument, i);
            if (close == std::string::npos) {
                return kept;
            }
            if (!callee.empty() && !wrapsLiteral(callee)) {
                kept.erase(kept.size() - callee.size());
                i = close + 1;
                continue;
            }
        }
        kept += c;
        ++i;
    }
    return kept;
}

// The first literal of `code` with more than blanks in it; empty when there is none.
std::string wordedLiteral(const std::string& code)
{
    for (std::size_t i = 0; i < code.size();) {
        if (code[i] != '"') {
            ++i;
            continue;
        }
        const std::size_t end = literalEnd(code, i);
        const std::string inside = code.substr(i + 1, end - i - 2);
        for (std::size_t c = 0; c < inside.size(); ++c) {
            // A line break or tab written as an escape is a blank too.
            if (inside[c] == '\\' && c + 1 < inside.size() && (inside[c + 1] == 'n' || inside[c + 1] == 't')) {
                ++c;
            } else if (!std::isspace(static_cast<unsigned char>(inside[c]))) {
                return inside;
            }
        }
        i = end;
    }
    return {};
}

struct Finding {
    std::string where;
    std::string literal;
};

std::vector<Finding> literalAccessibleTexts(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<Finding> found;
    for (const std::string setter : {"setAccessibleName(", "setAccessibleDescription("}) {
        for (std::size_t at = text.find(setter); at != std::string::npos; at = text.find(setter, at + 1)) {
            const std::size_t open = at + setter.size() - 1;
            const std::size_t close = closingParen(text, open);
            if (close == std::string::npos) {
                continue;
            }
            const std::string literal = wordedLiteral(withoutCalls(text.substr(open + 1, close - open - 1)));
            if (!literal.empty()) {
                const long line = std::count(text.begin(), text.begin() + long(at), '\n') + 1;
                found.push_back({fs::relative(file, kAppRoot).string() + ":" + std::to_string(line), literal});
            }
        }
    }
    return found;
}

TEST(AccessibleTexts, TheScanFindsALiteralInEveryFormItIsWrittenAndLeavesTextsOfTheTables)
{
    struct Case {
        const char* argument;
        const char* literal;  // what the scan finds; empty for nothing
    };
    const Case cases[] = {
        {R"(QStringLiteral("heading"))", "heading"},
        {R"(selected ? QStringLiteral("selected") : QString())", "selected"},
        {R"("live")", "live"},
        {R"(QStringLiteral("Qwen ASR ") + stage)", "Qwen ASR "},
        {R"(label + QStringLiteral(": ") + value)", ": "},
        {R"(QString::fromUtf8("标题"))", "标题"},
        {R"(tr(QStringLiteral("common.accessibility.heading"), QStringLiteral("标题")))", ""},
        {R"(tolvane::tr(QStringLiteral("a.b"), QStringLiteral("x {n}"), {{QStringLiteral("n"), n}}))", ""},
        {R"(iconButtonName(QStringLiteral("more_vert"), QString()))", ""},
        {R"(labelledValue(label, value))", ""},
        {R"(QString())", ""},
        {R"(status + QStringLiteral("\n") + description)", ""},
        {R"(joinedParts({title, detail}, QStringLiteral(" ")))", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordedLiteral(withoutCalls(c.argument)), c.literal) << c.argument;
    }
}

TEST(AccessibleTexts, NoAccessibleNameOrDescriptionOfTheAppIsALiteral)
{
    ASSERT_TRUE(fs::is_directory(kAppRoot)) << kAppRoot;
    std::vector<Finding> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kAppRoot)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            for (Finding& finding : literalAccessibleTexts(entry.path())) {
                found.push_back(std::move(finding));
            }
        }
    }
    std::string listed;
    for (const Finding& finding : found) {
        listed += "\n  " + finding.where + ": \"" + finding.literal + "\"";
    }
    EXPECT_TRUE(found.empty()) << "accessible texts written as literals, the same in every language:" << listed;
}

}  // namespace
