// A wait holds a holder as a QPointer, checked after the wait, never as a reference or a raw
// pointer: a holder can be disposed while a dialog or a call is awaited (a change of scope, of the
// gateways it reads), and the reference is then to freed memory. A reference that only starts the
// awaited call (`co_await notifier.load()`) is not held across it.
//
// Only the holders that live as long as the app may be held by reference (kAppWide, each with
// why). Every source of the app is read for a local reference or pointer to a holder: declared
// with a holder's type (`SkillsNotifier& skills = ...`), or `auto&` read from a holder's provider
// (`auto& skills = scope.read(skillsProvider)`). It is a fault when the name is used again after
// a co_await of its own block that follows the declaration; a use in the `else` of the branch
// that waited is not after the wait. A lambda in the block that captures the name by reference
// is read the same way: its own waits count, and so do the block's waits before it.

#include "holder_classes.h"
#include "source_outline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kApp = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// Holders a wait may hold by reference, each with why it outlives any wait.
const std::map<std::string, std::string> kAppWide = {
    {"AppFeedbackNotifier",
        "made by the application's root container from nothing (appFeedbackProvider reads no other provider) and never "
        "invalidated: it goes with the root container, after the last window, at the end of the app"},
    {"BatchRecognitionNotifier",
        "the OCR debug page's list and run, kept for the whole app on purpose (batchRecognitionProvider reads no other "
        "provider and is never invalidated): a run goes on after its page has gone and ends in it"},
};

struct Held {
    std::string holder;
    std::string name;
    int declared = 0;
    int usedAfterWait = 0;
};

bool isLambdaStart(const std::vector<Token>& w, std::size_t i)
{
    static const std::set<std::string> before{"(", ",", "=", "{", ";", "return", "?", ":"};
    return w[i].text == "[" && i > 0 && before.count(w[i - 1].text) > 0 && !(i + 1 < w.size() && w[i + 1].text == "[");
}

struct Lambda {
    std::size_t open = 0;    // its body's brace
    std::size_t close = 0;
    bool capturesByReference = false;  // `&` or `&name` in its captures
    bool redeclares = false;           // a parameter of that name
};

// At `[`: the lambda there, or none (open 0) for an index that only looks like one.
Lambda lambdaAt(const std::vector<Token>& w, std::size_t at, const std::string& name)
{
    Lambda lambda;
    const std::size_t captureEnd = closing(w, at);
    for (std::size_t k = at + 1; k < captureEnd; ++k) {
        if (w[k].text == "&" && (w[k + 1].text == "]" || w[k + 1].text == "," || w[k + 1].text == name)) {
            lambda.capturesByReference = true;
        }
    }
    std::size_t k = captureEnd + 1;
    if (k < w.size() && w[k].text == "(") {
        const std::size_t paramsEnd = closing(w, k);
        for (std::size_t p = k + 1; p < paramsEnd; ++p) {
            lambda.redeclares = lambda.redeclares || w[p].text == name;
        }
        k = paramsEnd + 1;
    }
    while (k < w.size() && w[k].text != "{" && w[k].text != ";" && w[k].text != ")" && w[k].text != ",") {
        ++k;
    }
    if (k < w.size() && w[k].text == "{") {
        lambda.open = k;
        lambda.close = closing(w, k);
    }
    return lambda;
}

bool isUse(const std::vector<Token>& w, std::size_t i, const std::string& name)
{
    return w[i].text == name && !(i > 0 && (w[i - 1].text == "." || w[i - 1].text == "::" || w[i - 1].text == ">"));
}

// After the statement at `from` (a wait's), the index past an `else` branch that the statement's
// block is the `if` branch of, or `from` itself.
std::size_t pastElse(const std::vector<Token>& w, std::size_t from, std::size_t end)
{
    std::size_t k = from;
    while (k + 1 < end && w[k].text == "}" && w[k + 1].text == "else") {
        std::size_t branch = k + 2;
        if (branch < end && w[branch].text == "if") {
            branch = closing(w, branch + 1) + 1;
        }
        if (branch < end && w[branch].text == "{") {
            k = closing(w, branch);
        } else {
            while (branch < end && w[branch].text != ";") {
                ++branch;
            }
            k = branch;
        }
    }
    return k;
}

// The line of the first use of `name` after a wait in w[from, end), or 0. `waited`: a wait came
// before `from` already.
int useAfterWait(const std::vector<Token>& w, std::size_t from, std::size_t end, const std::string& name, bool waited)
{
    int depth = 0;
    int waitDepth = -1;
    for (std::size_t i = from; i < end; ++i) {
        const std::string& word = w[i].text;
        if (isLambdaStart(w, i)) {
            const Lambda lambda = lambdaAt(w, i, name);
            if (lambda.open != 0) {
                if (!lambda.redeclares && (waited || lambda.capturesByReference)) {
                    for (std::size_t k = lambda.open; k < lambda.close; ++k) {
                        if (waited && isUse(w, k, name)) {
                            return w[k].line;
                        }
                    }
                    if (const int line = useAfterWait(w, lambda.open + 1, lambda.close, name, false)) {
                        return line;
                    }
                }
                i = lambda.close;
                continue;
            }
        }
        if (word == "{") {
            ++depth;
        } else if (word == "}") {
            --depth;
            // Leaving the branch that waited: its `else` did not wait.
            if (waited && depth < waitDepth) {
                waitDepth = depth;
                const std::size_t past = pastElse(w, i, end);
                if (past != i) {
                    i = past;
                    continue;
                }
            }
        } else if (word == "co_await" && !waited) {
            while (i < end && w[i].text != ";") {
                ++i;
            }
            waited = true;
            waitDepth = depth;
            // `if (x) co_await a(); else b();`: the else did not wait.
            if (i + 1 < end && w[i + 1].text == "else") {
                std::size_t branch = i + 2;
                if (branch < end && w[branch].text == "{") {
                    i = closing(w, branch);
                } else {
                    while (branch < end && w[branch].text != ";") {
                        ++branch;
                    }
                    i = branch;
                }
            }
        } else if (waited && isUse(w, i, name)) {
            return w[i].line;
        }
    }
    return 0;
}

// Holders held across a wait in one source: `holders` by class, `providers` from a provider's name
// to the holder it makes.
std::vector<Held> heldAcrossWaits(const std::string& source, const std::set<std::string>& holders,
    const std::map<std::string, std::string>& providers)
{
    const std::vector<Token> w = tokens(withoutNoise(source));
    std::vector<Held> found;
    for (std::size_t i = 0; i + 3 < w.size(); ++i) {
        std::string holder;
        if (holders.count(w[i].text) > 0 && !(i > 0 && (w[i - 1].text == "<" || w[i - 1].text == "::"))) {
            holder = w[i].text;
        } else if (w[i].text != "auto") {
            continue;
        }
        if ((w[i + 1].text != "&" && w[i + 1].text != "*") || !isIdentifier(w[i + 2].text) || w[i + 3].text != "=") {
            continue;
        }
        // The declaration's own `;`, past any lambda or braced list in its initializer.
        std::size_t statementEnd = i + 4;
        while (statementEnd < w.size() && w[statementEnd].text != ";") {
            const std::string& word = w[statementEnd].text;
            statementEnd = word == "(" || word == "{" || word == "[" ? closing(w, statementEnd) + 1 : statementEnd + 1;
        }
        if (holder.empty()) {
            // `auto& name = scope.read(someProvider ...)`: the read is what the initializer gives,
            // not a call inside a lambda or an argument of it.
            for (std::size_t k = i + 4; k + 2 < statementEnd; ++k) {
                if (w[k].text == "(" || w[k].text == "{" || w[k].text == "[") {
                    const bool readsHere = w[k].text == "(" && w[k - 1].text == "read";
                    if (readsHere) {
                        if (const auto made = providers.find(w[k + 1].text); made != providers.end()) {
                            holder = made->second;
                        }
                    }
                    k = closing(w, k);
                }
            }
            if (holder.empty()) {
                continue;
            }
        }
        // The block the declaration stands in.
        std::size_t open = i;
        for (int depth = 0; open > 0; --open) {
            if (w[open].text == "}") {
                ++depth;
            } else if (w[open].text == "{" && depth-- == 0) {
                break;
            }
        }
        const std::size_t close = closing(w, open);
        if (const int line = useAfterWait(w, statementEnd + 1, close, w[i + 2].text, false)) {
            found.push_back({holder, w[i + 2].text, w[i].line, line});
        }
    }
    return found;
}

// Provider name -> holder made, from `NotifierProvider<Holder> name` and `NotifierProviderFamily<Holder, Key> name`.
std::map<std::string, std::string> notifierProvidersIn(const std::string& source)
{
    const std::vector<Token> w = tokens(withoutNoise(source));
    std::map<std::string, std::string> providers;
    for (std::size_t i = 0; i + 3 < w.size(); ++i) {
        if ((w[i].text != "NotifierProvider" && w[i].text != "NotifierProviderFamily") || w[i + 1].text != "<") {
            continue;
        }
        const std::size_t shut = closing(w, i + 1);
        if (shut + 1 < w.size() && isIdentifier(w[shut + 1].text) && isIdentifier(w[i + 2].text)) {
            providers[w[shut + 1].text] = w[i + 2].text;
        }
    }
    return providers;
}

TEST(HoldersAcrossWaits, TheReaderFindsAHolderUsedAfterAWaitOfItsBlock)
{
    const std::set<std::string> holders{"SkillsNotifier", "AppFeedbackNotifier"};
    const std::map<std::string, std::string> providers{{"skillsProvider", "SkillsNotifier"}};
    const struct {
        const char* name;
        const char* source;
        std::vector<std::string> held;
    } cases[] = {
        {"used after a dialog",
            "Task<void> f(Self self) {\n SkillsNotifier& skills = self->scope_.read(skillsProvider);\n"
            " auto answer = co_await ask(self);\n skills.install();\n}",
            {"skills"}},
        {"auto from its provider",
            "Task<void> f() {\n auto& skills = scope.read(skillsProvider);\n co_await wait();\n if (skills.ready()) {}\n}",
            {"skills"}},
        {"a raw pointer", "Task<void> f() {\n SkillsNotifier* skills = &scope.read(skillsProvider);\n co_await wait();\n skills->x();\n}",
            {"skills"}},
        {"only starting the awaited call", "Task<void> f() {\n SkillsNotifier& skills = read();\n co_await skills.load();\n done();\n}", {}},
        {"used before the wait only", "Task<void> f() {\n SkillsNotifier& skills = read();\n skills.x();\n co_await wait();\n}", {}},
        {"a QPointer", "Task<void> f() {\n QPointer<SkillsNotifier> skills = &read();\n co_await wait();\n skills->x();\n}", {}},
        {"the else of the branch that waited",
            "Task<void> f() {\n SkillsNotifier& skills = read();\n if (on) {\n co_await skills.a();\n } else {\n co_await skills.b();\n }\n}",
            {}},
        {"a use after both branches",
            "Task<void> f() {\n SkillsNotifier& skills = read();\n if (on) {\n co_await a();\n } else {\n b();\n }\n skills.c();\n}",
            {"skills"}},
        {"a lambda waiting on its own, with its own parameter of that name",
            "void f() {\n SkillsNotifier& skills = read();\n run([](QPointer<SkillsNotifier> skills) -> Task<void> {\n"
            " co_await wait();\n skills->x();\n });\n}",
            {}},
        {"a lambda capturing it by reference that waits",
            "void f() {\n SkillsNotifier& skills = read();\n launch([&skills]() -> Task<void> {\n co_await wait();\n skills.x();\n });\n}",
            {"skills"}},
        {"a lambda that waits but does not capture it",
            "void f() {\n SkillsNotifier& skills = read();\n launch([]() -> Task<void> {\n co_await wait();\n });\n skills.x();\n}",
            {}},
        {"the else of a branch of one statement that waited",
            "Task<void> f() {\n SkillsNotifier& skills = read();\n if (on)\n co_await skills.a();\n else\n co_await skills.b();\n}",
            {}},
        {"auto made by a call that takes a lambda reading a provider",
            "void f() {\n auto* page = new Page(scope_, [&scope]() -> Task<void> {\n co_await scope.read(skillsProvider).load();\n });\n"
            " page->show();\n}",
            {}},
        {"an app-wide holder is found too (the check leaves it)",
            "Task<void> f() {\n AppFeedbackNotifier& feedback = read();\n co_await wait();\n feedback.error();\n}",
            {"feedback"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const Held& held : heldAcrossWaits(c.source, holders, providers)) {
            names.push_back(held.name);
        }
        EXPECT_EQ(names, c.held) << c.name;
    }
    EXPECT_EQ(notifierProvidersIn("inline const NotifierProvider<SkillsNotifier> skillsProvider{\"s\", make};\n"
                                  "const NotifierProviderFamily<RowNotifier, QString> rowProvider{\"r\", make};"),
        (std::map<std::string, std::string>{{"rowProvider", "RowNotifier"}, {"skillsProvider", "SkillsNotifier"}}));
}

TEST(HoldersAcrossWaits, NoWaitHoldsAHolderThatCanGoByReference)
{
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> sources;
    std::map<std::string, std::string> providers;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") {
            continue;
        }
        const std::string text = readAll(entry.path());
        const std::string path = fs::relative(entry.path(), kApp).generic_string();
        (extension == ".h" ? headers : sources).emplace_back(path, text);
        providers.merge(notifierProvidersIn(text));
    }
    const std::set<std::string> holders = holderNamesIn(headers);
    ASSERT_GT(holders.size(), 150u) << "the app's holders";
    ASSERT_GT(providers.size(), 150u) << "the app's holder providers";
    std::vector<std::string> faults;
    std::set<std::string> appWideHeld;
    for (const auto& [path, text] : sources) {
        for (const Held& held : heldAcrossWaits(text, holders, providers)) {
            if (kAppWide.count(held.holder) > 0) {
                appWideHeld.insert(held.holder);
                continue;
            }
            faults.push_back(path + ":" + std::to_string(held.declared) + " " + held.holder + " " + held.name
                + ", used at :" + std::to_string(held.usedAfterWait));
        }
    }
    for (const auto& [holder, why] : kAppWide) {
        EXPECT_EQ(appWideHeld.count(holder), 1u) << holder << " is held across no wait any more: drop it from kAppWide";
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " waits hold a holder by reference (hold it as a QPointer and check it after the wait):"
                                << list;
}

}  // namespace
