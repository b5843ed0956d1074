// A themed label colours itself by a style sheet that its look writes whenever the label is
// polished or the theme changes. A sheet given to it by hand afterwards (a chip's fill, a badge's
// outline) is gone by the time it is shown: the frame goes to `themedFramedLabel`, which writes it
// with the look. Every source of the app is read for a label made by `themedLabel` or
// `themedElidedLabel` whose variable is later handed a style sheet in the same function.

#include "app_sources.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

// The end of the function holding `at`: the next line that closes a block at the first column.
std::size_t functionEnd(const std::string& text, std::size_t at)
{
    const std::size_t end = text.find("\n}", at);
    return end == std::string::npos ? text.size() : end;
}

TEST(ThemedLabelSheets, NoThemedLabelIsGivenASheetByHand)
{
    static const std::regex made(R"((\w+)\s*=\s*themed(?:Elided)?Label\()");
    std::vector<std::string> faults;
    int read = 0;
    for (const SourceFile& file : appSources()) {
        if (file.isHeader()) {
            continue;
        }
        ++read;
        if (file.text.find("themedLabel(") == std::string::npos && file.text.find("themedElidedLabel(") == std::string::npos) {
            continue;
        }
        const std::string text = withoutNoise(file.text);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), made); it != std::sregex_iterator(); ++it) {
            const std::size_t from = std::size_t(it->position(0) + it->length(0));
            const std::string rest = text.substr(from, functionEnd(text, from) - from);
            const std::regex sheet("\\b" + (*it)[1].str() + R"(\s*->\s*setStyleSheet\s*\()");
            if (std::regex_search(rest, sheet)) {
                faults.push_back(file.path + ":" + std::to_string(lineAt(text, std::size_t(it->position(0)))));
            }
        }
    }
    EXPECT_GT(read, 100) << "the app's sources were not found";
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << "themed labels given a style sheet by hand (use themedFramedLabel):" << list;
}

}  // namespace
