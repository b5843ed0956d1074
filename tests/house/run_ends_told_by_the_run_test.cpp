// A tool page tells its run's end in one way: through the run's own end (`onEnd` of its spec, the
// batch's end texts, or a one-file tool's end part), which comes once per end, after the state shows
// it and only while the page is there. A page that listens to its run's `changed` itself and
// compares phases to find an end tells it twice, late or after a reset; one that draws by phase
// goes through `redrawOnRunPhase`, which is never told which end came. The tool families' sources
// are read for a connection to a run's `changed`.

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
const char* const kFamilies[] = {"features/image_tools", "features/document_tools", "features/video", "features/convert"};

// Sources whose part follows a run's changes for what it shows of the run itself, never an end.
const std::set<std::string> kPartsFollowingARun = {
    // The convert result card's spoken name says the state the card shows.
    "features/convert/presentation/components/convert_result.cpp",
};

// The names a family's sources give runs: members, locals and parameters of a run type.
std::set<std::string> runNamesIn(const std::string& text)
{
    static const std::regex declared(R"(\b(?:ToolRun(?:Base)?(?:<[^;{}()]*?>)?|QPointer<\s*ToolRun(?:Base)?(?:<[^;{}()]*?>)?\s*>)\s*[*&]?\s*(\w+)\s*[;=,)({])");
    std::set<std::string> names{"run"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// The lines of `source` (comments and literals left out) that connect to the `changed` of a run
// named in `runs`: `connect(run_, &NotifierBase::changed, ...)`, `connect(&run(), ...)`.
std::vector<int> runListenersIn(const std::string& source, const std::set<std::string>& runs)
{
    const std::string text = withoutNoise(source);
    static const std::regex listening(
        R"(connect\s*\(\s*([^,;]*?)\s*,\s*&\s*(?:NotifierBase|ToolRunBase|ToolRun\s*<[^;]*?>)::changed)");
    static const std::regex lastName(R"((\w+)\s*(?:\(\s*\))?\s*$)");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), listening); it != std::sregex_iterator(); ++it) {
        const std::string sender = (*it)[1].str();
        std::smatch name;
        if (std::regex_search(sender, name, lastName) && runs.count(name[1].str()) > 0) {
            lines.push_back(lineAt(text, std::size_t(it->position(0))));
        }
    }
    return lines;
}

TEST(RunEndsToldByTheRun, TheReaderFindsAListenerOnARunInEveryFormItIsWritten)
{
    const std::string declarations = "ToolRun<SavedFile>* run_ = nullptr;\n"
                                     "QPointer<ToolRunBase> saving_;\n"
                                     "void follow(ToolRunBase& loading);\n"
                                     "AsyncNotifier* provider_;\n";
    const std::set<std::string> runs = runNamesIn(declarations);
    EXPECT_EQ(runs, (std::set<std::string>{"run", "run_", "saving_", "loading"}));
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a member", "connect(run_, &NotifierBase::changed, this, [this] { showEnd(); });", {1}},
        {"through the page's getter", "x();\nQObject::connect(&page.run(), &NotifierBase::changed, owner, f);", {2}},
        {"a pointer kept", "connect(saving_,\n   &NotifierBase::changed, this, f);", {1}},
        {"a parameter", "connect(&loading, &NotifierBase::changed, this, f);", {1}},
        {"the run's own class named", "connect(run_, &ToolRunBase::changed, this, f);\nconnect(run_, &ToolRun<int>::changed, this, f);", {1, 2}},
        {"another holder", "connect(provider_, &NotifierBase::changed, this, f);", {}},
        {"in a comment", "// connect(run_, &NotifierBase::changed, this, f);", {}},
        {"the page's own signal", "connect(session_, &BatchConvertSession::changed, this, f);", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runListenersIn(c.source, runs), c.expected) << c.name;
    }
}

TEST(RunEndsToldByTheRun, NoToolPageListensToItsRunsChanges)
{
    std::vector<std::pair<std::string, std::string>> sources;
    std::string all;
    for (const char* family : kFamilies) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp / family)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            const std::string text = readAll(entry.path());
            all += withoutNoise(text);
            if (extension == ".cpp") {
                sources.emplace_back(fs::relative(entry.path(), kApp).generic_string(), text);
            }
        }
    }
    const std::set<std::string> runs = runNamesIn(all);
    EXPECT_GT(runs.size(), 20u) << "the families' runs";
    std::vector<std::string> faults;
    for (const auto& [where, text] : sources) {
        if (kPartsFollowingARun.count(where) > 0) {
            continue;
        }
        for (const int line : runListenersIn(text, runs)) {
            faults.push_back(where + ":" + std::to_string(line));
        }
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " tool page sources listen to their run's changes (tell an end through the run's end, "
                                   "draw by phase through redrawOnRunPhase):"
                                << list;
}

}  // namespace
