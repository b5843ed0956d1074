// A tool page tells its run's end in one way: through the run's own end (`onEnd` of its spec, the
// batch's end texts, or a one-file tool's end part), which comes once per end, after the state shows
// it and only while the page is there. A page that listens to its run's `changed` itself and
// compares phases to find an end tells it twice, late or after a reset; one that draws by phase
// goes through `redrawOnRunPhase`, which is never told which end came. The tool families' sources
// are read for a connection to a run's `changed`, the run named in any way (a member, a local, a
// parameter of a run type or an alias of one, a helper that returns one), and for a phase redraw
// whose callback (a lambda, a bound member, a variable holding one, and what those call in the
// file) names an end phase, under its own name or another, or tells the page's feedback.

#include "app_sources.h"
#include "source_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

const char* const kFamilies[] = {"features/image_tools/", "features/document_tools/", "features/video/", "features/convert/"};

// Whether `type` (its aliases written out) is a run, bare or held in a pointer of any kind.
bool isRunType(const std::string& type)
{
    static const std::set<std::string> pointers = {"unique_ptr", "shared_ptr", "weak_ptr", "QPointer", "QSharedPointer",
                                                   "QScopedPointer", "optional", "reference_wrapper"};
    std::string held = type;
    for (int depth = 0; depth < 4; ++depth) {
        const std::string head = typeHead(held);
        if (head == "ToolRun" || head == "ToolRunBase") {
            return true;
        }
        const std::vector<std::string> arguments = templateArguments(held);
        if (pointers.count(head) == 0 || arguments.empty()) {
            return false;
        }
        held = arguments.front();
    }
    return false;
}

// The name an expression stands for once it is taken apart: `owned_` of `owned_.get()`, `&run()`,
// `*saving_` or `std::addressof(run_)`, `runOf` of `runOf(page)`; "<run>" for a cast to a run type
// or a new run.
std::string senderName(std::string expression)
{
    static const std::regex cast(R"(^\s*[&*]*\s*(?:static|dynamic|reinterpret|const|qobject)_cast\s*<(.*?)>\s*\((.*)\)\s*$)");
    static const std::regex address(R"(^\s*[&*]*\s*std\s*::\s*addressof\s*\((.*)\)\s*$)");
    static const std::regex made(R"(^\s*new\s+ToolRun\b)");
    static const std::regex unwrapped(R"(^(.*?)\s*(?:\.|->)\s*(?:get|data)\s*\(\s*\)\s*$)");
    static const std::regex lastName(R"((\w+)\s*(?:\([^()]*\))?\s*$)");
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

// The aliases of `files`, by name.
std::map<std::string, std::string> aliasesOf(const std::vector<const FileNames*>& files)
{
    std::map<std::string, std::string> aliases;
    for (const FileNames* names : files) {
        for (const Alias& alias : names->aliases) {
            aliases.emplace(alias.name, alias.type);
        }
    }
    return aliases;
}

// The names `files` give runs: members, locals and parameters of a run type (or an alias of one),
// held in a pointer of any kind, functions that return one, and `auto` locals made from one.
std::set<std::string> runNamesIn(const std::vector<const FileNames*>& files)
{
    const std::map<std::string, std::string> aliases = aliasesOf(files);
    std::set<std::string> names{"run"};
    std::vector<std::pair<const FileNames*, const Declaration*>> automatic;
    for (const FileNames* file : files) {
        for (const Declaration& declared : file->declarations) {
            if (isRunType(file->resolvedType(declared.type, aliases))) {
                names.insert(declared.name);
            } else if (typeHead(declared.type) == "auto" && declared.initialised) {
                automatic.emplace_back(file, &declared);
            }
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [file, declared] : automatic) {
            if (names.count(declared->name) == 0 && isRun(file->valueText(*declared), names)) {
                names.insert(declared->name);
                grew = true;
            }
        }
    }
    return names;
}

// The names `files` give an end phase (`constexpr ToolRunPhase kFinished = ToolRunPhase::done`).
std::set<std::string> endPhaseNamesIn(const std::vector<const FileNames*>& files)
{
    static const std::regex endPhase(R"(^ToolRunPhase\s*::\s*(?:done|failed|cancelled)$)");
    std::set<std::string> names;
    for (const FileNames* file : files) {
        for (const Declaration& declared : file->declarations) {
            if (declared.initialised && std::regex_match(file->valueText(declared), endPhase)) {
                names.insert(declared.name);
            }
        }
    }
    return names;
}

// The lines of `names`' file that connect to the `changed` of a run named in `runs`, in any form:
// `connect(run_, &NotifierBase::changed, ...)`, `connect(&run(), ...)`, `connect(owned_.get(), ...)`,
// a cast of one, the string form `SIGNAL(changed())`.
std::vector<int> runListenersIn(const FileNames& names, const std::set<std::string>& runs)
{
    const std::string& text = names.code;
    static const std::regex connecting(R"(\bconnect\s*\()");
    static const std::regex changedSignal(R"(^&\s*[\w:<>\s,*]*::\s*changed$|^SIGNAL\s*\(\s*changed\s*\(\s*\)\s*\)$)");
    std::vector<int> lines;
    if (text.find("connect") == std::string::npos) {
        return lines;
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), connecting); it != std::sregex_iterator(); ++it) {
        const std::vector<Argument> arguments = argumentsAt(text, std::size_t(it->position(0) + it->length(0)));
        if (arguments.size() >= 2 && std::regex_search(arguments[1].text, changedSignal)
            && (isRun(arguments[0].text, runs) || isRun(names.valueOf(arguments[0].text, arguments[0].at), runs))) {
            lines.push_back(lineAt(text, std::size_t(it->position(0))));
        }
    }
    return lines;
}

// The lines of `names`' file where a callback drawn by phase (`redrawOnRunPhase`) finds an end
// itself: what runs when it is called names an end phase (as `ToolRunPhase::done`, or a name in
// `endNames` that holds one) or tells the page's feedback, which only the run's own end does.
std::vector<int> phaseRedrawsTellingAnEnd(const FileNames& names, const std::set<std::string>& endNames = {})
{
    const std::string& text = names.code;
    static const std::regex redraw(R"(\bredrawOnRunPhase\s*\()");
    static const std::regex endNamed(R"(\bToolRunPhase\s*::\s*(?:done|failed|cancelled)\b|\bisOver\s*\()");
    static const std::regex told(R"((?:\.|->)\s*(?:success|error|warning|info)\s*\()");
    std::vector<int> lines;
    if (text.find("redrawOnRunPhase") == std::string::npos) {
        return lines;
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), redraw); it != std::sregex_iterator(); ++it) {
        const std::vector<Argument> arguments = argumentsAt(text, std::size_t(it->position(0) + it->length(0)));
        if (arguments.size() < 3) {
            continue;
        }
        bool tells = false;
        for (const Scope* body : names.reachedBy(arguments[2].text, arguments[2].at)) {
            const std::string code = names.ownText(*body);
            tells = tells || std::regex_search(code, endNamed) || std::regex_search(code, told);
            for (const Token& word : tokens(code)) {
                tells = tells || endNames.count(word.text) > 0;
            }
        }
        if (tells) {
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
    const FileNames declared(declarations);
    const std::set<std::string> runs = runNamesIn({&declared});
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
        EXPECT_EQ(runListenersIn(FileNames(c.source), runs), c.expected) << c.name;
    }
}

TEST(RunEndsToldByTheRun, TheReaderFollowsARunThroughALocalAnAliasOrAHelper)
{
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a run kept in a const local", "ToolRunBase* const held = run_;\nconnect(held, &NotifierBase::changed, this, f);", {2}},
        {"another holder kept in a const local", "QObject* const held = provider_;\nconnect(held, &NotifierBase::changed, this, f);", {}},
        {"a run behind an alias", "using SaveRun = ToolRun<SavedFile>;\nSaveRun* saving_ = nullptr;\nconnect(saving_, &NotifierBase::changed, this, f);", {3}},
        {"another holder behind an alias", "using SaveList = StateHolder<int>;\nSaveList* saving_ = nullptr;\nconnect(saving_, &NotifierBase::changed, this, f);", {}},
        {"a run a helper returns",
         "ToolRunBase* runOf(Page& page) { return &page.run(); }\nvoid Page::watch() { connect(runOf(*this), &NotifierBase::changed, this, f); }", {2}},
        {"another holder a helper returns",
         "Notifier<int>* listOf(Page& page) { return &page.list(); }\nvoid Page::watch() { connect(listOf(*this), &NotifierBase::changed, this, f); }", {}},
        {"a run dereferenced and taken again", "connect(&*run_, &NotifierBase::changed, this, f);", {1}},
        {"the three-argument connect", "QObject::connect(run_, &NotifierBase::changed, f);", {1}},
    };
    for (const Case& c : cases) {
        const FileNames names(c.source);
        const FileNames page("ToolRun<int>* run_;\n");
        EXPECT_EQ(runListenersIn(names, runNamesIn({&names, &page})), c.expected) << c.name;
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
        // Reached through a name: each beside its control.
        {"a member the lambda calls tells the end",
         "void Page::showPhase() {\n  if (run_->status().phase == ToolRunPhase::done) { feedback_.success(t(\"x\")); }\n}\n"
         "void Page::build() {\n  redrawOnRunPhase(*run_, this, [this] { showPhase(); });\n}", {5}},
        {"a member the lambda calls redraws",
         "void Page::showPhase() {\n  rebuild();\n}\nvoid Page::build() {\n  redrawOnRunPhase(*run_, this, [this] { showPhase(); });\n}", {}},
        {"a member the lambda calls makes a callback that tells, for later",
         "void Page::showState() {\n  zone_.onEmpty = [this] { feedback_.warning(t(\"x\")); };\n}\n"
         "void Page::build() {\n  redrawOnRunPhase(*run_, this, [this] { showState(); });\n}", {}},
        {"a bound member tells the end",
         "void Page::showPhase() {\n  if (run_->status().phase == ToolRunPhase::done) { feedback_.success(t(\"x\")); }\n}\n"
         "void Page::build() {\n  redrawOnRunPhase(*run_, this, std::bind(&Page::showPhase, this));\n}", {5}},
        {"a bound member redraws",
         "void Page::showPhase() {\n  rebuild();\n}\nvoid Page::build() {\n  redrawOnRunPhase(*run_, this, std::bind(&Page::showPhase, this));\n}", {}},
        {"the phase kept in a local, compared to an end under another name",
         "constexpr ToolRunPhase kFinished = ToolRunPhase::done;\nvoid Page::build() {\n  redrawOnRunPhase(*run_, this, [this] {\n"
         "    const ToolRunPhase phase = run_->status().phase;\n    if (phase == kFinished) { rebuild(); }\n  });\n}", {3}},
        {"the phase kept in a local, compared to a phase that is no end under another name",
         "constexpr ToolRunPhase kBusy = ToolRunPhase::running;\nvoid Page::build() {\n  redrawOnRunPhase(*run_, this, [this] {\n"
         "    const ToolRunPhase phase = run_->status().phase;\n    if (phase == kBusy) { rebuild(); }\n  });\n}", {}},
        {"a callback held in a local tells the end",
         "void Page::build() {\n  const auto redraw = [this] { if (run_->status().phase == ToolRunPhase::failed) { feedback_.error(reason()); } };\n"
         "  redrawOnRunPhase(*run_, this, redraw);\n}", {3}},
        {"a callback held in a local redraws",
         "void Page::build() {\n  const auto redraw = [this] { rebuild(); };\n  redrawOnRunPhase(*run_, this, redraw);\n}", {}},
    };
    for (const Case& c : cases) {
        const FileNames names(c.source);
        EXPECT_EQ(phaseRedrawsTellingAnEnd(names, endPhaseNamesIn({&names})), c.expected) << c.name;
    }
}

TEST(RunEndsToldByTheRun, NoToolPageListensToItsRunsChanges)
{
    std::vector<const SourceFile*> read;
    std::vector<FileNames> names;
    for (const SourceFile& file : appSources()) {
        if (std::any_of(std::begin(kFamilies), std::end(kFamilies), [&](const char* family) { return file.under(family); })) {
            read.push_back(&file);
            names.emplace_back(file.text);
        }
    }
    std::vector<const FileNames*> files;
    for (const FileNames& file : names) {
        files.push_back(&file);
    }
    const std::set<std::string> runs = runNamesIn(files);
    const std::set<std::string> endNames = endPhaseNamesIn(files);
    EXPECT_GT(runs.size(), 12u) << "the families' runs";
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < read.size(); ++i) {
        for (const int line : runListenersIn(names[i], runs)) {
            faults.push_back(read[i]->path + ":" + std::to_string(line));
        }
        for (const int line : phaseRedrawsTellingAnEnd(names[i], endNames)) {
            faults.push_back(read[i]->path + ":" + std::to_string(line) + " (a phase redraw that tells an end)");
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
