// What a screen reader says of a part comes from the translation tables, as every visible text
// does: no accessible name or description of the app is a literal. A literal reads the same in
// every language, so the scan reads the sources rather than screens: one pass covers every view,
// those no suite shows included, and every language at once.
//
// A call's argument is read with the calls it makes taken out: a text of tr() or t(), and what a
// helper builds from its own arguments (iconButtonName(glyph, tip)), are the helper's business.
// What is left may join texts, but holds no literal with anything but blanks in it.

#include "call_arguments.h"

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

const fs::path kAppRoot = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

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
