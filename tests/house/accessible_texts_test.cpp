// What a screen reader says of a part comes from the translation tables, as every visible text
// does: no accessible name or description of the app is a literal. A literal reads the same in
// every language, so the scan reads the sources rather than screens: one pass covers every view,
// those no suite shows included, and every language at once.
//
// A call's argument is read with the calls it makes taken out: a text of tr() or t(), and what a
// helper builds from its own arguments (iconButtonName(glyph, tip)), are the helper's business.
// What is left may join texts, but holds no literal with anything but blanks in it.

#include "app_sources.h"
#include "call_arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

struct Finding {
    std::string where;
    std::string literal;
};

std::vector<Finding> literalAccessibleTexts(const SourceFile& file)
{
    const std::string& text = file.text;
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
                found.push_back({file.path + ":" + std::to_string(lineAt(text, at)), literal});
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
    ASSERT_GT(appSources().size(), 3000u) << "the app's sources";
    std::vector<Finding> found;
    for (const SourceFile& file : appSources()) {
        for (Finding& finding : literalAccessibleTexts(file)) {
            found.push_back(std::move(finding));
        }
    }
    std::string listed;
    for (const Finding& finding : found) {
        listed += "\n  " + finding.where + ": \"" + finding.literal + "\"";
    }
    EXPECT_TRUE(found.empty()) << "accessible texts written as literals, the same in every language:" << listed;
}

}  // namespace
