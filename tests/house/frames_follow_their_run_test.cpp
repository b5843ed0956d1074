// A tool page's frame follows the page's run: while the run works on the page's files and
// settings, the frame holds them (or covers them with the run's overlay), so a file dropped or a
// setting changed meanwhile cannot make the outcome describe what the run did not work on. Every
// frame is one of three: built with its page's own run at the frame's own level (`.run = ...`, not
// null, not a run handed to a part inside it, not another object's), handed it afterwards
// (`followRun` on the very frame built, in a branch that runs), or built by a one-file page's
// `frame` callable (or a member that callable calls), whose page hands it its run. A function that
// passes on a run it is given to a frame it builds (`videoToolFrame`, `scrollingPdfPageHolders`, a
// page's wrapper of one, a kit taking the run in a field of any name) is a builder, found from its
// source to any depth, and each of its callers must give it one. A frame a lambda or a helper of
// the file returns is judged where it is called. Names are read for what they hold
// (source_names.h): a run held in a local, a cast, a condition. The tool families' sources are read
// for every frame they build.

#include "app_sources.h"
#include "line_exemptions.h"
#include "source_names.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

// Frames of pages whose runs hold nothing, each by its file and line, with its reason.
const std::vector<LineExemption> kFramesWithoutARun = {
    {"features/document_tools/text/pages/common/text_tool_chrome.cpp",
     "return ToolPageFrame::fill(page, {.title = title, .onBack = std::move(onBack), .appBar = textToolAppBarStyle(), .keys = "
     "textToolKeys()});",
     "the text tools' runs are loads of the file opened and saves started from the app bar; the editors stay "
     "free while a save writes what was read at its start"},
    {"features/image_tools/presentation/pages/local_tools/inspect/inspect_load.cpp",
     "frame_(fillToolPageContent(page, {.title = texts_.title, .subtitle = texts_.subtitle, .glyph = texts_.glyph, .onBack = "
     "std::move(onBack)})),",
     "the inspectors' run is the load of the picture taken, which a newer file replaces; they have no start, "
     "and a load is not handed to a frame"},
};

// A function that builds a frame with a run it is given: callers must give it the run, as the
// parameter at `parameter`, or that parameter's field `field` (`.run`, `.work`) when it is named.
struct FrameBuilder {
    std::size_t parameter = 0;
    std::string field;
};

const std::regex& coreFrameConstruction()
{
    static const std::regex built(
        R"(\b(?:ToolPageFrame\s*::\s*fill|new\s+ToolPageFrame|(?:std\s*::\s*)?make_(?:unique|shared)\s*<\s*ToolPageFrame\s*>|fillToolPage|fillToolPageContent)\s*\()");
    return built;
}

// Whether a text may build a frame of core's (a quick look before the pattern's).
bool buildsInCore(const std::string& text)
{
    return text.find("ToolPageFrame") != std::string::npos || text.find("fillToolPage") != std::string::npos;
}

// Whether a text names `word` as a word of its own.
bool namesWord(const std::string& text, const std::string& word)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]))) {
            return true;
        }
    }
    return false;
}

std::string withoutBlanks(std::string value)
{
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                value.end());
    return value;
}

// Whether `value` (standing at `at`) holds no run, once followed through the names and casts it
// is written with.
bool isNoRun(const FileNames& names, const std::string& value, std::size_t at)
{
    const std::string held = withoutBlanks(names.valueOf(value, at));
    return held.empty() || held == "nullptr" || held == "NULL" || held == "0" || held == "{}" || held == "{nullptr}";
}

// Whether `value` (standing at `at`) is a run another object keeps: reached through an object
// that is neither the page (`this`) nor a parameter of the function it stands in (`&other_->run()`,
// `session_.run_`); a page's own `run_`, `run()` or `params.run` is its own.
bool isAnotherObjectsRun(const FileNames& names, const std::string& value, std::size_t at)
{
    static const std::regex reached(R"(^[\s&*(]*(\w+)\s*(?:\.|->)\s*(\w+))");
    const std::string held = names.valueOf(value, at);
    std::smatch found;
    if (!std::regex_search(held, found, reached) || found[1] == "this" || found[2] == "get" || found[2] == "data") {
        return false;
    }
    const Declaration* object = names.declarationOf(found[1].str(), at);
    return !object || object->kind != Declaration::Kind::parameter;
}

// The value given to `.field` at the outermost brace of `arguments` (the frame's own parameters,
// not a part's inside them), with where it starts in the arguments; none when it is not given.
std::optional<Argument> fieldGivenAtFrameLevel(const std::string& arguments, const std::string& field = "run")
{
    int braces = 0;
    int parentheses = 0;
    const std::regex named("^\\.\\s*" + field + "\\s*=");
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const char c = arguments[at];
        braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        parentheses += c == '(' ? 1 : c == ')' ? -1 : 0;
        std::smatch found;
        const std::string rest = arguments.substr(at, field.size() + 8);
        if (c == '.' && braces == 1 && parentheses == 0 && std::regex_search(rest, found, named)) {
            const std::size_t valueAt = at + std::size_t(found.length(0));
            // The value runs to the next comma or closing brace at this level.
            int depth = 0;
            std::size_t end = valueAt;
            for (; end < arguments.size(); ++end) {
                const char v = arguments[end];
                if ((v == ',' || v == '}') && depth == 0) {
                    break;
                }
                depth += (v == '(' || v == '{' || v == '[') ? 1 : (v == ')' || v == ']') ? -1 : 0;
                if (v == '}') {
                    --depth;
                }
            }
            return Argument{arguments.substr(valueAt, end - valueAt), valueAt};
        }
    }
    return std::nullopt;
}

// The run that a frame built with `arguments` (starting at `at` in the file), or a builder given
// them, is handed: the parameter it takes it from, or the field of that parameter. None when it is
// not given at all.
std::optional<Argument> runGiven(const std::string& arguments, std::size_t at, const FrameBuilder* builder)
{
    if (!builder) {
        std::optional<Argument> run = fieldGivenAtFrameLevel(arguments);
        if (run) {
            run->at += at;
        }
        return run;
    }
    const std::vector<Argument> parts = argumentsAt(arguments + ")", 0);
    if (builder->parameter >= parts.size()) {
        return std::nullopt;
    }
    const Argument& given = parts[builder->parameter];
    if (builder->field.empty()) {
        return Argument{given.text, at + given.at};
    }
    std::optional<Argument> run = fieldGivenAtFrameLevel(given.text, builder->field);
    if (run) {
        run->at += at + given.at;
    }
    return run;
}

bool givesItsRun(const FileNames& names, const std::optional<Argument>& run)
{
    return run && !isNoRun(names, run->text, run->at) && !isAnotherObjectsRun(names, run->text, run->at);
}

// Whether the name starting at `at` is called there (not declared nor defined: no type before it).
// `nameStart` is set to where its qualification starts.
bool isCallAt(const std::string& text, std::size_t at, std::size_t& nameStart)
{
    nameStart = at;
    while (nameStart >= 2 && text[nameStart - 1] == ':' && text[nameStart - 2] == ':') {
        nameStart -= 2;
        while (nameStart > 0 && isWordChar(text[nameStart - 1])) {
            --nameStart;
        }
    }
    const std::size_t before = nameStart == 0 ? std::string::npos : text.find_last_not_of(" \t\n", nameStart - 1);
    if (before == std::string::npos || !(isWordChar(text[before]) || text[before] == '*' || text[before] == '&' || text[before] == '>')) {
        return true;
    }
    std::size_t wordStart = before + 1;
    while (wordStart > 0 && isWordChar(text[wordStart - 1])) {
        --wordStart;
    }
    const std::string previous = text.substr(wordStart, before + 1 - wordStart);
    return previous == "return" || previous == "co_return";
}

// A place a frame is built: a core construction, or a call of a builder (then `builder`).
struct Construction {
    std::size_t at = 0;         // where the call's name starts
    std::size_t arguments = 0;  // past its parenthesis
    const FrameBuilder* builder = nullptr;
};

// Every frame `names`' file builds, given the builders known.
std::vector<Construction> constructionsIn(const FileNames& names, const std::map<std::string, FrameBuilder>& builders)
{
    const std::string& text = names.code;
    std::vector<Construction> found;
    if (buildsInCore(text)) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), coreFrameConstruction()); it != std::sregex_iterator(); ++it) {
            found.push_back({std::size_t(it->position(0)), std::size_t(it->position(0) + it->length(0)), nullptr});
        }
    }
    for (const auto& [name, builder] : builders) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            const std::size_t open = text.find_first_not_of(" \t\n", end);
            if ((at > 0 && isWordChar(text[at - 1])) || (end < text.size() && isWordChar(text[end])) || open == std::string::npos
                || text[open] != '(') {
                continue;
            }
            // A declaration or the definition builds nothing here.
            std::size_t nameStart = at;
            if (isCallAt(text, at, nameStart)) {
                found.push_back({nameStart, open + 1, &builder});
            }
        }
    }
    return found;
}

// The first name of an expression (`params` of `params.run`, `run` of `&run`) and what follows it.
std::pair<std::string, std::string> leadingName(const std::string& expression)
{
    static const std::regex name(R"(^[\s&*(]*(\w+))");
    std::smatch found;
    if (!std::regex_search(expression, found, name)) {
        return {};
    }
    return {found[1].str(), expression.substr(std::size_t(found.position(1) + found.length(1)))};
}

// The frame builders of `files` beyond those `known`: functions that build a frame (or call a
// builder) with a run that comes from one of their parameters, to any depth.
std::map<std::string, FrameBuilder> frameBuildersIn(const std::vector<const FileNames*>& files, std::map<std::string, FrameBuilder> known = {})
{
    static const std::regex field(R"(^\s*(?:\.|->)\s*(\w+)\s*$)");
    for (bool grew = true; grew;) {
        grew = false;
        for (const FileNames* names : files) {
            for (const Construction& built : constructionsIn(*names, known)) {
                const Scope* function = functionAt(names->scopes, built.at);
                const std::optional<Argument> run = runGiven(argumentsFrom(names->code, built.arguments), built.arguments, built.builder);
                if (!function || !run || isNoRun(*names, run->text, run->at)) {
                    continue;
                }
                const std::vector<std::string> parameters = parameterNames(function->parameters);
                const auto [from, rest] = leadingName(run->text);
                const auto named = std::find(parameters.begin(), parameters.end(), from);
                std::smatch through;
                if (from.empty() || named == parameters.end() || (!trimmed(rest).empty() && !std::regex_match(rest, through, field))) {
                    continue;
                }
                const std::size_t colon = function->name.rfind(':');
                const std::string shortName = function->name.substr(colon == std::string::npos ? 0 : colon + 1);
                if (known.count(shortName) == 0) {
                    known[shortName] = {std::size_t(named - parameters.begin()), trimmed(rest).empty() ? std::string() : through[1].str()};
                    grew = true;
                }
            }
        }
    }
    return known;
}

// The name a frame built at `at` is kept in: `frame_` of `frame_ = ...`, `auto* frame = ...`,
// `frame_(...)` in a constructor's initialisers, `holders.frame = ...`.
std::string keptIn(const std::string& text, std::size_t at)
{
    static const std::regex assigned(R"(((?:\w+\s*(?:\.|->)\s*)*\w+)\s*(?:=|\(|\{)\s*$)");
    const std::size_t from = at > 160 ? at - 160 : 0;
    const std::string before = text.substr(from, at - from);
    std::smatch found;
    if (!std::regex_search(before, found, assigned)) {
        return {};
    }
    const std::string name = withoutBlanks(found[1].str());
    return name == "return" || name == "co_return" ? std::string() : name;
}

// Whether the frame built at `at` is handed on as what a function or lambda returns.
bool returned(const std::string& text, std::size_t at)
{
    static const std::regex handedBack(R"(\b(?:return|co_return)\s*$)");
    const std::size_t from = at > 20 ? at - 20 : 0;
    return std::regex_search(text.substr(from, at - from), handedBack);
}

// Whether `at` stands in a branch that never runs: under `if (false)`, `if (0)` or a condition
// whose name holds one of those.
bool inDeadBranch(const FileNames& names, std::size_t from, std::size_t at)
{
    static const std::regex branch(R"(\bif\s*(?:constexpr\s*)?\()");
    const std::string& text = names.code;
    for (auto it = std::sregex_iterator(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(at), branch);
         it != std::sregex_iterator(); ++it) {
        const std::size_t open = from + std::size_t(it->position(0) + it->length(0));
        const std::string condition = argumentsFrom(text, open);
        const std::string held = withoutBlanks(names.valueOf(condition, open));
        if (held != "false" && held != "0" && held != "nullptr") {
            continue;
        }
        const std::size_t body = text.find_first_not_of(" \t\n", open + condition.size() + 1);
        std::size_t end = text.find(';', body);
        if (body != std::string::npos && text[body] == '{') {
            int depth = 0;
            for (end = body; end < text.size(); ++end) {
                depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
        }
        if (body != std::string::npos && at >= body && at <= end) {
            return true;
        }
    }
    return false;
}

// Whether the frame kept in `name` is handed a run by `followRun` within [from, to) of the file, in
// a branch that runs.
bool handedLater(const FileNames& names, std::size_t from, std::size_t to, const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    std::string pattern = "\\b";
    for (const char c : name) {
        pattern += c == '.' ? std::string("\\s*\\.\\s*") : c == '-' ? std::string("\\s*-") : c == '>' ? std::string(">\\s*") : std::string(1, c);
    }
    pattern += R"(\s*(?:\.|->)\s*(?:frame\s*(?:\.|->)\s*)?followRun\s*\()";
    const std::regex handed(pattern);
    const std::string& text = names.code;
    for (auto it = std::sregex_iterator(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to), handed);
         it != std::sregex_iterator(); ++it) {
        if (!inDeadBranch(names, from, from + std::size_t(it->position(0)))) {
            return true;
        }
    }
    return false;
}

bool takesAOneFileRun(const Scope& scope)
{
    static const std::regex runParameter(R"(\bToolRunBase\s*&)");
    return std::regex_search(scope.parameters, runParameter);
}

// Where the frame a function or lambda returns is made use of: each call of it in the file (a
// lambda: of the variable it is held in, where that is seen). Empty when the file does not call it.
std::vector<std::size_t> callsOfTheReturner(const FileNames& names, const Scope& returner)
{
    std::string name = returner.name.substr(returner.name.rfind(':') == std::string::npos ? 0 : returner.name.rfind(':') + 1);
    std::size_t from = 0;
    std::size_t to = names.code.size();
    if (returner.isLambda()) {
        name.clear();
        for (const Declaration& held : names.declarations) {
            if (held.initialised && held.valueFrom <= returner.from && returner.close < held.valueTo
                && trimmed(names.text(held.valueFrom, returner.from)).empty()) {
                name = held.name;
                from = held.valueTo;
                to = held.to;
            }
        }
    }
    std::vector<std::size_t> calls;
    if (name.empty()) {
        return calls;
    }
    const std::regex call("\\b" + name + R"(\s*\()");
    const std::string& text = names.code;
    for (auto it = std::sregex_iterator(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to), call);
         it != std::sregex_iterator(); ++it) {
        const std::size_t at = from + std::size_t(it->position(0));
        std::size_t nameStart = at;
        if (!returner.holds(at) && isCallAt(text, at, nameStart)) {
            calls.push_back(nameStart);
        }
    }
    return calls;
}

// A frame not following its run: its line, and the function it stands in ("" outside any).
struct LooseFrame {
    int line = 0;
    std::string function;

    bool operator==(const LooseFrame&) const = default;
};

// The frames of `names`' file that follow no run, given the frame builders of every source read.
std::vector<LooseFrame> framesWithoutRun(const FileNames& names, const std::map<std::string, FrameBuilder>& builders,
                                         int* built = nullptr)
{
    const std::string& text = names.code;
    const std::vector<Construction> constructions = constructionsIn(names, builders);
    if (built) {
        *built += int(constructions.size());
    }
    if (constructions.empty()) {
        return {};
    }
    const std::vector<Scope>& scopes = names.scopes;
    // Members that a one-file page's frame callable calls, so the frame they build is its.
    std::set<std::string> calledForAOneFilePage;
    static const std::regex call(R"(\b(\w+)\s*\()");
    for (const Scope& scope : scopes) {
        if (!takesAOneFileRun(scope)) {
            continue;
        }
        const std::string body = text.substr(scope.open, scope.close - scope.open);
        for (auto it = std::sregex_iterator(body.begin(), body.end(), call); it != std::sregex_iterator(); ++it) {
            calledForAOneFilePage.insert((*it)[1].str());
        }
    }
    std::vector<LooseFrame> loose;
    // Each frame built, or the place a frame returned to is kept: not given its run.
    std::vector<std::pair<std::size_t, int>> open;
    for (const Construction& construction : constructions) {
        if (!givesItsRun(names, runGiven(argumentsFrom(text, construction.arguments), construction.arguments, construction.builder))) {
            open.emplace_back(construction.at, 0);
        }
    }
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        const Scope* function = functionAt(scopes, at);
        const Scope* innermost = innermostAt(scopes, at);
        const std::string name = function ? function->name : std::string();
        if (innermost && takesAOneFileRun(*innermost)) {
            continue;
        }
        const std::string shortName = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        if (function && calledForAOneFilePage.count(shortName) > 0 && (!innermost || !innermost->isLambda())) {
            continue;
        }
        const std::string kept = keptIn(text, at);
        if (kept.empty() && innermost && depth < 6 && returned(text, at)) {
            const std::vector<std::size_t> calls = callsOfTheReturner(names, *innermost);
            for (const std::size_t called : calls) {
                open.emplace_back(called, depth + 1);
            }
            if (!calls.empty()) {
                continue;
            }
        }
        const bool member = !kept.empty() && (kept.back() == '_' || kept.find('.') != std::string::npos ||
                                              kept.find("->") != std::string::npos);
        const std::size_t searchFrom = member || !function ? 0 : function->from;
        const std::size_t searchTo = member || !function ? text.size() : function->close;
        if (handedLater(names, searchFrom, searchTo, kept)) {
            continue;
        }
        loose.push_back({lineAt(text, at), name});
    }
    std::sort(loose.begin(), loose.end(), [](const LooseFrame& a, const LooseFrame& b) { return a.line < b.line; });
    loose.erase(std::unique(loose.begin(), loose.end()), loose.end());
    return loose;
}

TEST(FramesFollowTheirRun, TheReaderFindsTheBuildersThatPassOnARunTheyAreGiven)
{
    const std::string kit =
        "ToolPageFrame* videoToolFrame(QWidget* page, VideoToolFrame params)\n{\n"
        "    auto* bar = new ToolRunBar({.run = params.run});\n"
        "    return ToolPageFrame::fill(page, {.title = params.title, .bottomBar = bar, .run = params.run});\n}\n"
        "ToolPageHolders scrollingPdfPageHolders(QWidget* page, const QString& title, std::function<void()> onBack,\n"
        "                                        ToolRunBase* run, PdfPageSides sides)\n{\n"
        "    auto* frame = new ToolPageFrame({.title = title, .onBack = std::move(onBack), .run = run});\n"
        "    return {.frame = frame};\n}\n"
        "ToolPageFrame* plainFrame(QWidget* page, QString title)\n{\n"
        "    return ToolPageFrame::fill(page, {.title = title, .run = run_});\n}\n";
    const FileNames names(kit);
    const std::map<std::string, FrameBuilder> builders = frameBuildersIn({&names});
    ASSERT_EQ(builders.size(), 2u);
    EXPECT_EQ(builders.at("videoToolFrame").parameter, 1u);
    EXPECT_EQ(builders.at("videoToolFrame").field, "run");
    EXPECT_EQ(builders.at("scrollingPdfPageHolders").parameter, 3u);
    EXPECT_EQ(builders.at("scrollingPdfPageHolders").field, "");
    EXPECT_TRUE(framesWithoutRun(names, builders).empty()) << "the builders' own frames take the run they are given";
}

TEST(FramesFollowTheirRun, TheReaderTellsAFrameWithoutItsRunFromOneGivenOrHandedIt)
{
    const std::map<std::string, FrameBuilder> builders = {{"videoToolFrame", {1, "run"}}, {"scrollingPdfPageHolders", {3, ""}}};
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Built and never handed a run.
        {"built bare", "Page::Page() {\n  frame_ = ToolPageFrame::fill(this, {.title = t(\"x\"),\n .onBack = back});\n}", {2}},
        {"new, no run", "void Page::build() {\n auto* frame = new ToolPageFrame({.title = title, .content = body});\n}", {2}},
        {"holders, no run", "void Page::build() {\n frame_ = fillToolPage(this, {.title = t(\"x\")});\n}", {2}},
        {"the work area's holder alone", "void Page::build() {\n frame_ = fillToolPageContent(this, {.title = x});\n}", {2}},
        {"made unique", "void Page::build() {\n auto frame = std::make_unique<ToolPageFrame>(ToolPageFrame::Params{.title = x});\n}", {2}},
        {"a run in a comment only", "void Page::build() {\n frame_ = fillToolPage(this, {.title = x}); // .run = run_\n}", {2}},
        {"a run given as none", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = nullptr});\n}", {2}},
        {"a run given to the run bar inside the frame only",
         "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x,\n .bottomBar = new ToolRunBar({.run = run_})});\n}", {2}},
        {"two frames, the second handed", "void Page::build() {\n a_ = ToolPageFrame::fill(this, {});\n b_ = ToolPageFrame::fill(this, {});\n b_->followRun(*run_);\n}", {2}},
        {"a family builder given no run", "void Page::build() {\n frame_ = videoToolFrame(this, {.title = x});\n}", {2}},
        {"a positional builder given none", "void Page::build() {\n auto h = scrollingPdfPageHolders(this, t, back, nullptr, sides);\n}", {2}},
        {"handed in another function to a local of the same name",
         "void A::one() {\n auto* frame = new ToolPageFrame({});\n}\nvoid A::two() {\n auto* frame = new ToolPageFrame({});\n frame->followRun(*run_);\n}", {2}},
        // Written through a name: each beside its control.
        {"no run held in a local", "void Page::build() {\n ToolRunBase* none = nullptr;\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = none});\n}", {3}},
        {"a run held in a local", "void Page::build() {\n ToolRunBase* held = run_;\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = held});\n}", {}},
        {"no run cast", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = static_cast<ToolRunBase*>(nullptr)});\n}", {2}},
        {"a run cast", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = static_cast<ToolRunBase*>(run_.get())});\n}", {}},
        {"handed in a branch that never runs", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x});\n if (false) frame_->followRun(*run_);\n}", {2}},
        {"handed in a branch taken with a run", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x});\n if (run_) frame_->followRun(*run_);\n}", {}},
        {"given another page's run", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = &other_->run()});\n}", {2}},
        {"given its own page's run", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .run = &run()});\n}", {}},
        {"a family builder's wrapper given none",
         "ToolPageFrame* Page::framed(ToolRunBase* run) {\n return videoToolFrame(this, {.title = x, .run = run});\n}\n"
         "void Page::build() {\n frame_ = framed(nullptr);\n}", {5}},
        {"a family builder's wrapper given one",
         "ToolPageFrame* Page::framed(ToolRunBase* run) {\n return videoToolFrame(this, {.title = x, .run = run});\n}\n"
         "void Page::build() {\n frame_ = framed(run_);\n}", {}},
        {"a builder taking the run in a field of another name, given none",
         "ToolPageFrame* kitFrame(QWidget* page, KitParams params) {\n return ToolPageFrame::fill(page, {.title = params.title, .run = params.work});\n}\n"
         "void Page::build() {\n frame_ = kitFrame(this, {.title = x});\n}", {5}},
        {"a builder taking the run in a field of another name, given one",
         "ToolPageFrame* kitFrame(QWidget* page, KitParams params) {\n return ToolPageFrame::fill(page, {.title = params.title, .run = params.work});\n}\n"
         "void Page::build() {\n frame_ = kitFrame(this, {.title = x, .work = run_});\n}", {}},
        {"built in a lambda and handed where the lambda's frame is kept",
         "void Page::build() {\n const auto make = [this] { return ToolPageFrame::fill(this, {.title = x}); };\n frame_ = make();\n frame_->followRun(*run_);\n}", {}},
        {"built in a lambda and never handed",
         "void Page::build() {\n const auto make = [this] { return ToolPageFrame::fill(this, {.title = x}); };\n frame_ = make();\n}", {3}},
        // Following a run.
        {"given", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x, .onBack = back, .run = run_});\n}", {}},
        {"handed afterwards", "void Page::build() {\n frame_ = ToolPageFrame::fill(this, {.title = x});\n frame_->followRun(*run_);\n}", {}},
        {"holders handed", "void Page::build() {\n frame_ = fillToolPage(this, {.title = x});\n frame_.frame->followRun(*run_);\n}", {}},
        {"a family builder given one", "void Page::build() {\n frame_ = videoToolFrame(this, {.title = x, .run = run_});\n}", {}},
        {"a positional builder given one", "void Page::build() {\n auto h = scrollingPdfPageHolders(this, t, back, run_, sides);\n}", {}},
        {"a one-file page's frame callable",
         "OneFileTool Page::tool() {\n return {.frame = [](QWidget* page, ToolRunBase&) { return fillToolPage(page, {}); }};\n}", {}},
        {"a member a one-file page's frame callable calls",
         "OneFileTool Page::tool() {\n return {.frame = [this](QWidget*, ToolRunBase&) { return buildFrame(); }};\n}\n"
         "ToolPageHolders Page::buildFrame() {\n auto* frame = new ToolPageFrame({.title = x});\n return {.frame = frame};\n}", {}},
        {"a kit that returns a one-file page's frame callable",
         "std::function<ToolPageHolders(QWidget*, ToolRunBase&)> kitFrame(Params p) {\n"
         " return [p](QWidget* page, ToolRunBase&) { return fillToolPage(page, p); };\n}", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> lines;
        const FileNames names(c.source);
        for (const LooseFrame& frame : framesWithoutRun(names, frameBuildersIn({&names}, builders))) {
            lines.push_back(frame.line);
        }
        EXPECT_EQ(lines, c.expected) << c.name;
    }
    const std::vector<LooseFrame> inInitialisers = framesWithoutRun(
        FileNames("Shell::Shell(QWidget* page, Texts texts)\n    : texts_(texts),\n      frame_(fillToolPageContent(page, {.title = texts_.title})),\n"
                  "      load_(load)\n{\n}\n"),
        builders);
    EXPECT_EQ(inInitialisers, (std::vector<LooseFrame>{{3, "Shell::Shell"}})) << "a frame a constructor's initialisers build";
}

TEST(FramesFollowTheirRun, EveryToolPageFrameFollowsItsPagesRun)
{
    std::vector<const SourceFile*> read;
    for (const SourceFile& file : appSources()) {
        if (file.under("features/") || file.under("core/tool_pages/")) {
            read.push_back(&file);
        }
    }
    // The files that build a frame or call a builder, read for their names as each is found.
    std::map<std::size_t, FileNames> involved;
    std::map<std::string, FrameBuilder> builders;
    for (bool grew = true; grew;) {
        for (std::size_t i = 0; i < read.size(); ++i) {
            const bool builds = buildsInCore(read[i]->text)
                || std::any_of(builders.begin(), builders.end(), [&](const auto& b) { return namesWord(read[i]->text, b.first); });
            if (builds && involved.count(i) == 0) {
                involved.emplace(i, FileNames(read[i]->text));
            }
        }
        std::vector<const FileNames*> files;
        for (const auto& [index, names] : involved) {
            files.push_back(&names);
        }
        const std::size_t known = builders.size();
        builders = frameBuildersIn(files, builders);
        grew = builders.size() > known;
    }
    EXPECT_TRUE(builders.count("videoToolFrame") > 0 && builders.count("scrollingPdfPageHolders") > 0)
        << "the families' frame builders that pass on a run";
    int frames = 0;
    LineExemptions left(kFramesWithoutARun);
    std::vector<std::string> faults;
    for (const auto& [i, names] : involved) {
        for (const LooseFrame& frame : framesWithoutRun(names, builders, &frames)) {
            if (!left.exempts(read[i]->path, lineText(read[i]->text, frame.line))) {
                faults.push_back(read[i]->path + ":" + std::to_string(frame.line) + " (in " + frame.function + ")");
            }
        }
    }
    EXPECT_GT(frames, 25) << "the frames the tool families build";
    std::string found;
    for (const auto& [name, builder] : builders) {
        found += " " + name + "#" + std::to_string(builder.parameter) + builder.field;
    }
    RecordProperty("builders", found);
    RecordProperty("frames", frames);
    for (const std::string& stale : left.unused()) {
        ADD_FAILURE() << stale << " builds no frame without a run any more: drop it";
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " frames are built without their page's run (give it `.run` or hand it with followRun):"
                                << list;
}

}  // namespace
