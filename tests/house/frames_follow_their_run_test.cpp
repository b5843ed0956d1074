// A tool page's frame follows the page's run: while the run works on the page's files and
// settings, the frame holds them (or covers them with the run's overlay), so a file dropped or a
// setting changed meanwhile cannot make the outcome describe what the run did not work on. Every
// frame is one of three: built with its run at the frame's own level (`.run = ...`, not null, not a
// run handed to a part inside it), handed it afterwards (`followRun` on the very frame built), or
// built by a one-file page's `frame` callable (or a member that callable calls), whose page hands it
// its run. A family's frame builder that passes on a run it is given (`videoToolFrame`,
// `scrollingPdfPageHolders`) is found from its own source, and each of its callers must give it one.
// The tool families' sources are read for every frame they build.

#include "source_scopes.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kApp = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// Frames of pages whose runs hold nothing, each by the function that builds it, with its reason.
const std::map<std::string, std::string> kFramesWithoutARun = {
    {"features/document_tools/text/pages/common/text_tool_chrome.cpp#fillTextToolPage",
     "the text tools' runs are loads of the file opened and saves started from the app bar; the editors stay "
     "free while a save writes what was read at its start"},
    {"features/image_tools/presentation/pages/local_tools/inspect/inspect_load.cpp#InspectShell::InspectShell",
     "the inspectors' run is the load of the picture taken, which a newer file replaces; they have no start, "
     "and a load is not handed to a frame"},
};

// A function that builds a frame with a run it is given: callers must give it the run, as the
// parameter at `parameter` (or that parameter's `.run` when `designated`).
struct FrameBuilder {
    std::size_t parameter = 0;
    bool designated = false;
};

const std::regex& coreFrameConstruction()
{
    static const std::regex built(
        R"(\b(?:ToolPageFrame\s*::\s*fill|new\s+ToolPageFrame|(?:std\s*::\s*)?make_(?:unique|shared)\s*<\s*ToolPageFrame\s*>|fillToolPage|fillToolPageContent)\s*\()");
    return built;
}

bool isNoRun(std::string value)
{
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                value.end());
    return value.empty() || value == "nullptr" || value == "NULL" || value == "0" || value == "{}";
}

// The value given to `.run` at the outermost brace of `arguments` (the frame's own parameters, not
// a part's inside them), if any.
std::optional<std::string> runGivenAtFrameLevel(const std::string& arguments)
{
    int braces = 0;
    int parentheses = 0;
    static const std::regex field(R"(^\.\s*run\s*=)");
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const char c = arguments[at];
        braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        parentheses += c == '(' ? 1 : c == ')' ? -1 : 0;
        std::smatch found;
        const std::string rest = arguments.substr(at, 12);
        if (c == '.' && braces == 1 && parentheses == 0 && std::regex_search(rest, found, field)) {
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
            return arguments.substr(valueAt, end - valueAt);
        }
    }
    return std::nullopt;
}

// Whether a frame built with these arguments is given a run at its own level.
bool givesARun(const std::string& arguments)
{
    const std::optional<std::string> run = runGivenAtFrameLevel(arguments);
    return run && !isNoRun(*run);
}

// The first name of an expression (`params` of `params.run`, `run` of `&run`).
std::string leadingName(const std::string& expression)
{
    static const std::regex name(R"(^[\s&*(]*(\w+))");
    std::smatch found;
    return std::regex_search(expression, found, name) ? found[1].str() : std::string();
}

// The frame builders a source defines: functions that build a frame whose run comes from one of
// their parameters.
std::map<std::string, FrameBuilder> frameBuildersIn(const std::string& text)
{
    std::map<std::string, FrameBuilder> builders;
    const std::vector<Scope> scopes = scopesOf(text);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), coreFrameConstruction()); it != std::sregex_iterator(); ++it) {
        const std::size_t at = std::size_t(it->position(0));
        const Scope* function = functionAt(scopes, at);
        const std::optional<std::string> run = runGivenAtFrameLevel(argumentsFrom(text, at + std::size_t(it->length(0))));
        if (!function || !run || isNoRun(*run)) {
            continue;
        }
        const std::vector<std::string> names = parameterNames(function->parameters);
        const std::string from = leadingName(*run);
        const auto named = std::find(names.begin(), names.end(), from);
        if (from.empty() || named == names.end()) {
            continue;
        }
        const std::string rest = run->substr(run->find(from) + from.size());
        const bool designated = std::regex_search(rest, std::regex(R"(^\s*(?:\.|->)\s*run\b)"));
        const std::string shortName = function->name.substr(function->name.rfind(':') == std::string::npos ? 0 : function->name.rfind(':') + 1);
        builders[shortName] = {std::size_t(named - names.begin()), designated};
    }
    return builders;
}

// Whether a builder's call gives it a run in the argument it takes the run from.
bool callGivesARun(const FrameBuilder& builder, const std::string& arguments)
{
    const std::vector<std::string> parts = splitArguments(arguments);
    if (builder.parameter >= parts.size()) {
        return false;
    }
    const std::string& given = parts[builder.parameter];
    return builder.designated ? givesARun(given) : !isNoRun(given);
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
    std::string name = found[1].str();
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               name.end());
    return name == "return" || name == "co_return" ? std::string() : name;
}

// Whether the frame kept in `name` is handed a run by `followRun` within `text` after `from`.
bool handedLater(const std::string& text, std::size_t from, std::size_t to, const std::string& name)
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
    return std::regex_search(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to), handed);
}

bool takesAOneFileRun(const Scope& scope)
{
    static const std::regex runParameter(R"(\bToolRunBase\s*&)");
    return std::regex_search(scope.parameters, runParameter);
}

// A frame not following its run: its line, and the function it stands in ("" outside any).
struct LooseFrame {
    int line = 0;
    std::string function;

    bool operator==(const LooseFrame&) const = default;
};

// The frames of `source` (comments and literals left out) that follow no run, given the frame
// builders of every source read.
std::vector<LooseFrame> framesWithoutRun(const std::string& source, const std::map<std::string, FrameBuilder>& builders,
                                         int* built = nullptr)
{
    const std::string text = withoutNoise(source);
    struct Construction {
        std::size_t at;
        bool given;
    };
    std::vector<Construction> constructions;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), coreFrameConstruction()); it != std::sregex_iterator(); ++it) {
        const std::size_t at = std::size_t(it->position(0));
        constructions.push_back({at, givesARun(argumentsFrom(text, at + std::size_t(it->length(0))))});
    }
    for (const auto& [name, builder] : builders) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            const std::size_t open = text.find_first_not_of(" \t\n", end);
            if ((at > 0 && isWordChar(text[at - 1])) || open == std::string::npos || text[open] != '(') {
                continue;
            }
            // A declaration or the definition (a type before the name) builds nothing here.
            std::size_t nameStart = at;
            while (nameStart >= 2 && text[nameStart - 1] == ':' && text[nameStart - 2] == ':') {
                nameStart -= 2;
                while (nameStart > 0 && isWordChar(text[nameStart - 1])) {
                    --nameStart;
                }
            }
            const std::size_t before = nameStart == 0 ? std::string::npos : text.find_last_not_of(" \t\n", nameStart - 1);
            if (before != std::string::npos && (isWordChar(text[before]) || text[before] == '*' || text[before] == '&' || text[before] == '>')) {
                std::size_t wordStart = before + 1;
                while (wordStart > 0 && isWordChar(text[wordStart - 1])) {
                    --wordStart;
                }
                const std::string previous = text.substr(wordStart, before + 1 - wordStart);
                if (previous != "return" && previous != "co_return") {
                    continue;
                }
            }
            constructions.push_back({nameStart, callGivesARun(builder, argumentsFrom(text, open + 1))});
        }
    }
    if (built) {
        *built += int(constructions.size());
    }
    if (constructions.empty()) {
        return {};
    }
    const std::vector<Scope> scopes = scopesOf(text);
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
    for (const Construction& construction : constructions) {
        const Scope* function = functionAt(scopes, construction.at);
        const Scope* innermost = innermostAt(scopes, construction.at);
        const std::string name = function ? function->name : std::string();
        if (construction.given) {
            continue;
        }
        if (innermost && takesAOneFileRun(*innermost)) {
            continue;
        }
        const std::string shortName = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        if (function && calledForAOneFilePage.count(shortName) > 0 && (!innermost || !innermost->isLambda())) {
            continue;
        }
        const std::string kept = keptIn(text, construction.at);
        const bool member = !kept.empty() && (kept.back() == '_' || kept.find('.') != std::string::npos ||
                                              kept.find("->") != std::string::npos);
        const std::size_t searchFrom = member || !function ? 0 : function->from;
        const std::size_t searchTo = member || !function ? text.size() : function->close;
        if (handedLater(text, searchFrom, searchTo, kept)) {
            continue;
        }
        loose.push_back({lineAt(text, construction.at), name});
    }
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
    const std::map<std::string, FrameBuilder> builders = frameBuildersIn(withoutNoise(kit));
    ASSERT_EQ(builders.size(), 2u);
    EXPECT_EQ(builders.at("videoToolFrame").parameter, 1u);
    EXPECT_TRUE(builders.at("videoToolFrame").designated);
    EXPECT_EQ(builders.at("scrollingPdfPageHolders").parameter, 3u);
    EXPECT_FALSE(builders.at("scrollingPdfPageHolders").designated);
    EXPECT_TRUE(framesWithoutRun(kit, builders).empty()) << "the builders' own frames take the run they are given";
}

TEST(FramesFollowTheirRun, TheReaderTellsAFrameWithoutItsRunFromOneGivenOrHandedIt)
{
    const std::map<std::string, FrameBuilder> builders = {{"videoToolFrame", {1, true}}, {"scrollingPdfPageHolders", {3, false}}};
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
        for (const LooseFrame& frame : framesWithoutRun(c.source, builders)) {
            lines.push_back(frame.line);
        }
        EXPECT_EQ(lines, c.expected) << c.name;
    }
    const std::vector<LooseFrame> inInitialisers = framesWithoutRun(
        "Shell::Shell(QWidget* page, Texts texts)\n    : texts_(texts),\n      frame_(fillToolPageContent(page, {.title = texts_.title})),\n"
        "      load_(load)\n{\n}\n",
        builders);
    EXPECT_EQ(inInitialisers, (std::vector<LooseFrame>{{3, "Shell::Shell"}})) << "a frame a constructor's initialisers build";
}

TEST(FramesFollowTheirRun, EveryToolPageFrameFollowsItsPagesRun)
{
    std::vector<std::pair<std::string, std::string>> sources;
    std::map<std::string, FrameBuilder> builders;
    for (const char* folder : {"features", "core/tool_pages"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cpp") {
                continue;
            }
            std::string source = readAll(entry.path());
            if (source.find("ToolPageFrame") != std::string::npos || source.find("fillToolPage") != std::string::npos) {
                builders.merge(frameBuildersIn(withoutNoise(source)));
            }
            sources.emplace_back(fs::relative(entry.path(), kApp).generic_string(), std::move(source));
        }
    }
    EXPECT_TRUE(builders.count("videoToolFrame") > 0 && builders.count("scrollingPdfPageHolders") > 0)
        << "the families' frame builders that pass on a run";
    int frames = 0;
    std::set<std::string> exemptionsUsed;
    std::vector<std::string> faults;
    for (const auto& [where, source] : sources) {
        for (const LooseFrame& frame : framesWithoutRun(source, builders, &frames)) {
            const std::string exemption = where + "#" + frame.function;
            if (kFramesWithoutARun.count(exemption) > 0) {
                exemptionsUsed.insert(exemption);
                continue;
            }
            faults.push_back(where + ":" + std::to_string(frame.line) + " (in " + frame.function + ")");
        }
    }
    EXPECT_GT(frames, 25) << "the frames the tool families build";
    for (const auto& [exemption, reason] : kFramesWithoutARun) {
        EXPECT_EQ(exemptionsUsed.count(exemption), 1u) << exemption << " builds no frame without a run any more: drop it";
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
