// A tool page's frame follows the page's run: while the run works on the page's files and
// settings, the frame holds them (or covers them with the run's overlay), so a file dropped or a
// setting changed meanwhile cannot make the outcome describe what the run did not work on. A
// one-file page hands its frame its run itself whichever kit built the frame; every other frame is
// built with its run (`.run = ...`) or handed it (`followRun`) in the source that builds it. The
// tool families' sources are read for every frame they build.

#include "source_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kApp = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// Sources that build a frame for pages whose runs hold nothing, each with its reason.
const std::set<std::string> kFramesOfPagesWithoutWork = {
    // The text tools' runs are loads of the file opened and saves started from the app bar; the
    // editors stay free while a save writes what was read at its start.
    "features/document_tools/text/pages/common/text_tool_chrome.cpp",
};

// The text between the parenthesis opened just before `from` and the one that closes it.
std::string argumentsFrom(const std::string& text, std::size_t from)
{
    int depth = 1;
    std::size_t at = from;
    while (at < text.size() && depth > 0) {
        depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
        ++at;
    }
    return text.substr(from, at - from);
}

// The lines of `source` (comments and literals left out) where a frame is built that follows no
// run: not given `.run`, not handed one by `followRun` in the same source, and not standing on a
// one-file page, whose page hands it its run.
std::vector<int> framesWithoutRun(const std::string& source, const std::string& header = {})
{
    const std::string text = withoutNoise(source);
    const std::string declared = withoutNoise(header);
    static const std::regex onOneFilePage(R"(\bOneFileTool(Page)?\b)");
    static const std::regex handed(R"(\bfollowRun\s*\()");
    if (std::regex_search(text, onOneFilePage) || std::regex_search(declared, onOneFilePage) ||
        std::regex_search(text, handed)) {
        return {};
    }
    static const std::regex built(R"((ToolPageFrame::fill|new\s+ToolPageFrame|\bfillToolPage)\s*\()");
    static const std::regex runGiven(R"(\.run\s*=)");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), built); it != std::sregex_iterator(); ++it) {
        const std::size_t from = std::size_t(it->position(0) + it->length(0));
        if (!std::regex_search(argumentsFrom(text, from), runGiven)) {
            lines.push_back(lineAt(text, std::size_t(it->position(0))));
        }
    }
    return lines;
}

TEST(FramesFollowTheirRun, TheReaderTellsAFrameWithoutItsRunFromOneGivenOrHandedIt)
{
    struct Case {
        const char* name;
        const char* source;
        const char* header;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"built bare", "Page::Page() {\n  frame_ = ToolPageFrame::fill(this, {.title = t(\"x\"),\n .onBack = back});\n}", "", {2}},
        {"new, no run", "auto* frame = new ToolPageFrame({.title = title, .content = body});", "", {1}},
        {"holders, no run", "frame_ = fillToolPage(this, {.title = t(\"x\")});", "", {1}},
        {"a run in a comment only", "frame_ = fillToolPage(this, {.title = x}); // .run = run_", "", {1}},
        {"given", "frame_ = ToolPageFrame::fill(this, {.title = x, .onBack = back, .run = run_});", "", {}},
        {"handed afterwards", "frame_ = ToolPageFrame::fill(this, {.title = x});\nframe_->followRun(*run_);", "", {}},
        {"a one-file page's kit", "ToolPageHolders kit(OneFileToolPage& page) { return fillToolPage(&page, {}); }", "", {}},
        {"a one-file page declared in its header", "frame = new ToolPageFrame({});", "class P : public OneFileToolPage {};", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesWithoutRun(c.source, c.header), c.expected) << c.name;
    }
}

TEST(FramesFollowTheirRun, EveryToolPageFrameFollowsItsPagesRun)
{
    std::vector<std::string> faults;
    int frames = 0;
    for (const char* folder : {"features", "core/tool_pages"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cpp") {
                continue;
            }
            const std::string where = fs::relative(entry.path(), kApp).generic_string();
            const std::string source = readAll(entry.path());
            fs::path header = entry.path();
            header.replace_extension(".h");
            const std::string declared = fs::exists(header) ? readAll(header) : std::string();
            if (source.find("ToolPageFrame") != std::string::npos || source.find("fillToolPage") != std::string::npos) {
                ++frames;
            }
            if (kFramesOfPagesWithoutWork.count(where) > 0) {
                continue;
            }
            for (const int line : framesWithoutRun(source, declared)) {
                faults.push_back(where + ":" + std::to_string(line));
            }
        }
    }
    EXPECT_GT(frames, 25) << "the sources that build tool page frames";
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " frames are built without their page's run (give it `.run` or hand it with followRun):"
                                << list;
}

}  // namespace
