// A tool page tells its run's end in one way: through the run's own end (`onEnd` of its spec, the
// batch's end texts, or a one-file tool's end part), which comes once per end, after the state shows
// it and only while the page is there. A page that listens to its run's `changed` itself and
// compares phases to find an end tells it twice, late or after a reset; one that draws by phase
// goes through `redrawOnRunPhase`, which is never told which end came. The tool families' sources
// are read for a connection to a run's `changed`.

#include "source_scopes.h"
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

// A run type, bare or held in a pointer of any kind.
const char* const kRunType =
    R"((?:(?:std\s*::\s*)?(?:unique_ptr|shared_ptr|weak_ptr)\s*<\s*|Q(?:Pointer|SharedPointer|ScopedPointer)\s*<\s*)?ToolRun(?:Base)?\b(?:\s*<[^;{}()]*?>)?(?:\s*>)?)";

// The name an expression stands for once it is taken apart: `owned_` of `owned_.get()`, `&run()`,
// `*saving_` or `std::addressof(run_)`; "<run>" for a cast to a run type or a new run.
std::string senderName(std::string expression)
{
    static const std::regex cast(R"(^\s*[&*]*\s*(?:static|dynamic|reinterpret|const|qobject)_cast\s*<(.*?)>\s*\((.*)\)\s*$)");
    static const std::regex address(R"(^\s*[&*]*\s*std\s*::\s*addressof\s*\((.*)\)\s*$)");
    static const std::regex made(R"(^\s*new\s+ToolRun\b)");
    static const std::regex unwrapped(R"(^(.*?)\s*(?:\.|->)\s*(?:get|data)\s*\(\s*\)\s*$)");
    static const std::regex lastName(R"((\w+)\s*(?:\(\s*\))?\s*$)");
    static const std::regex runType(R"(\bToolRun(?:Base)?\b)");
    for (int depth = 0; depth < 8; ++depth) {
        std::smatch found;
        if (std::regex_search(expression, made)) {
            return "<run>";
        }
        if (std::regex_match(expression, found, cast)) {
            if (std::regex_search(found[1].str(), runType)) {
                return "<run>";
            }
            expression = found[2].str();
            continue;
        }
        if (std::regex_match(expression, found, address) || std::regex_match(expression, found, unwrapped)) {
            expression = found[1].str();
            continue;
        }
        break;
    }
    std::smatch name;
    return std::regex_search(expression, name, lastName) ? name[1].str() : std::string();
}

bool isRun(const std::string& expression, const std::set<std::string>& runs)
{
    const std::string name = senderName(expression);
    return name == "<run>" || runs.count(name) > 0;
}

// The names a family's sources give runs: members, locals and parameters of a run type, held in a
// pointer of any kind, and `auto` locals made from one.
std::set<std::string> runNamesIn(const std::string& text)
{
    static const std::regex declared(std::string(kRunType) + R"(\s*[*&]?\s*(\w+)\s*[;=,)({])");
    std::set<std::string> names{"run"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    static const std::regex automatic(R"(\bauto\s*[*&]*\s*(\w+)\s*=\s*([^;]*);)");
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), automatic); it != std::sregex_iterator(); ++it) {
            if (names.count((*it)[1].str()) == 0 && isRun((*it)[2].str(), names)) {
                names.insert((*it)[1].str());
                grew = true;
            }
        }
    }
    return names;
}

// The lines of `source` (comments and literals left out) that connect to the `changed` of a run
// named in `runs`, in any form: `connect(run_, &NotifierBase::changed, ...)`, `connect(&run(), ...)`,
// `connect(owned_.get(), ...)`, a cast of one, the string form `SIGNAL(changed())`.
std::vector<int> runListenersIn(const std::string& source, const std::set<std::string>& runs)
{
    const std::string text = withoutNoise(source);
    static const std::regex connecting(R"(\bconnect\s*\()");
    static const std::regex changedSignal(R"(^&\s*[\w:<>\s,*]*::\s*changed$|^SIGNAL\s*\(\s*changed\s*\(\s*\)\s*\)$)");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), connecting); it != std::sregex_iterator(); ++it) {
        const std::vector<std::string> arguments = splitArguments(argumentsFrom(text, std::size_t(it->position(0) + it->length(0))));
        if (arguments.size() >= 2 && std::regex_search(arguments[1], changedSignal) && isRun(arguments[0], runs)) {
            lines.push_back(lineAt(text, std::size_t(it->position(0))));
        }
    }
    return lines;
}

// The lines of `source` where a callback drawn by phase (`redrawOnRunPhase`) finds an end itself:
// it names an end phase or tells the page's feedback, which only the run's own end does.
std::vector<int> phaseRedrawsTellingAnEnd(const std::string& source)
{
    const std::string text = withoutNoise(source);
    static const std::regex redraw(R"(\bredrawOnRunPhase\s*\()");
    static const std::regex endNamed(R"(\bToolRunPhase\s*::\s*(?:done|failed|cancelled)\b|\bisOver\s*\()");
    static const std::regex told(R"((?:\.|->)\s*(?:success|error|warning|info)\s*\()");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), redraw); it != std::sregex_iterator(); ++it) {
        const std::vector<std::string> arguments = splitArguments(argumentsFrom(text, std::size_t(it->position(0) + it->length(0))));
        if (arguments.size() >= 3 && (std::regex_search(arguments[2], endNamed) || std::regex_search(arguments[2], told))) {
            lines.push_back(lineAt(text, std::size_t(it->position(0))));
        }
    }
    return lines;
}

TEST(RunEndsToldByTheRun, TheReaderFindsAListenerOnARunInEveryFormItIsWritten)
{
    const std::string declarations = "ToolRun<SavedFile>* run_ = nullptr;\n"
                                     "QPointer<ToolRunBase> saving_;\n"
                                     "std::unique_ptr<ToolRun<OneFileReply>> owned_;\n"
                                     "void follow(ToolRunBase& loading);\n"
                                     "auto* current = &page.run();\n"
                                     "auto& held = *owned_;\n"
                                     "AsyncNotifier* provider_;\n"
                                     "auto* list = provider_;\n";
    const std::set<std::string> runs = runNamesIn(declarations);
    EXPECT_EQ(runs, (std::set<std::string>{"run", "run_", "saving_", "owned_", "loading", "current", "held"}));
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
        {"an owning pointer's get", "connect(owned_.get(), &NotifierBase::changed, this, f);", {1}},
        {"an auto local", "connect(current, &NotifierBase::changed, this, f);\nconnect(&held, &NotifierBase::changed, this, f);", {1, 2}},
        {"a cast sender", "connect(static_cast<ToolRunBase*>(sender), &NotifierBase::changed, this, f);\n"
                          "connect(static_cast<QObject*>(run_), &NotifierBase::changed, this, f);", {1, 2}},
        {"the string form", "connect(run_, SIGNAL(changed()), this, SLOT(redraw()));", {1}},
        {"another holder", "connect(provider_, &NotifierBase::changed, this, f);\nconnect(list, &NotifierBase::changed, this, f);", {}},
        {"another holder's get", "connect(flow_.get(), &NotifierBase::changed, this, f);", {}},
        {"another signal of a run", "connect(run_, &QObject::destroyed, this, f);", {}},
        {"in a comment", "// connect(run_, &NotifierBase::changed, this, f);", {}},
        {"the page's own signal", "connect(session_, &BatchConvertSession::changed, this, f);", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runListenersIn(c.source, runs), c.expected) << c.name;
    }
}

TEST(RunEndsToldByTheRun, TheReaderFindsAPhaseRedrawThatTellsAnEnd)
{
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"tests for done and tells success",
         "redrawOnRunPhase(*run_, this, [this] {\n  if (run_->status().phase == ToolRunPhase::done) {\n    feedback_.success(t(\"x\"));\n  }\n});", {1}},
        {"tells a failure", "x();\nredrawOnRunPhase(*run_, this, [this] { feedback_->error(reason()); });", {2}},
        {"asks whether the run is over", "redrawOnRunPhase(*run_, this, [this] { if (run_->status().isOver()) { rebuild(); } });", {1}},
        {"redraws", "redrawOnRunPhase(*run_, this, [this] { rebuild(); });", {}},
        {"redraws while busy", "redrawOnRunPhase(*run_, this, [this] { if (run_->status().isBusy()) { rebuild(); } });", {}},
        {"redraws on a phase that is no end",
         "redrawOnRunPhase(*run, page, [refresh, run] {\n  if (run->status().phase == ToolRunPhase::cancelling) { refresh(); }\n});", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phaseRedrawsTellingAnEnd(c.source), c.expected) << c.name;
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
    EXPECT_GT(runs.size(), 12u) << "the families' runs";
    std::vector<std::string> faults;
    for (const auto& [where, text] : sources) {
        for (const int line : runListenersIn(text, runs)) {
            faults.push_back(where + ":" + std::to_string(line));
        }
        for (const int line : phaseRedrawsTellingAnEnd(text)) {
            faults.push_back(where + ":" + std::to_string(line) + " (a phase redraw that tells an end)");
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
