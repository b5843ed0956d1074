// A destructor writes no state. While it runs, its object's own watches and those of every object
// inside it still hear: a watch ends with its Subscription, a member that goes after the body, and
// Qt drops connections in ~QObject, later still. So a write there runs views in a tree that is
// half taken apart (a quit crashed that way). What an object's end calls for happens after its
// teardown: a holder that lives for its views is declared ProviderLife::whileWatched, and anything
// else goes through afterTeardown, holding nothing of the object.
//
// The app's sources are read for every destructor and what it calls: its class's (or a base's)
// member functions, the helper functions of its file, its members' and singletons' methods, and a
// coroutine factory it launches, which runs up to its first wait at once. A write is a setState, an
// emit, an invalidation through a container, or a call on a holder read from one. A lambda given
// to anything else runs later and is left out, as is what the reader cannot name (a callback held
// in a std::function, a call through an interface it has no body for).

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
const std::set<std::string> kTracked{"ProviderContainer", "Ref"};

// Destructors that reach a write and are left alone, each with why no watch of an object being
// torn down can hear it.
const std::map<std::string, std::string> kLeftAlone = {
    {"VoiceSessionController::~VoiceSessionController",
        "it closes its session, but publishes nothing once disposed: publish() returns first"},
    {"BusyScope::~BusyScope",
        "a guard on a coroutine's frame: it ends one change's busy span as the change returns, and skips a "
        "controller that has gone"},
};

struct Write {
    std::string through;  // "Tab::~Tab > Tab::leave"
    std::string form;     // "setState", "emit", "invalidate", "read(...).refresh"
    std::string file;
    int line = 0;
};

struct Call {
    enum class Kind { own, member, qualified } kind;
    std::string receiver;  // the member, or the class of a qualified or singleton call
    std::string name;
};

bool isArrow(const std::vector<Token>& w, std::size_t i)
{
    return i + 1 < w.size() && w[i].text == "-" && w[i + 1].text == ">";
}

// The word after an access (`.` or `->`) that starts at `i`, else words.size().
std::size_t afterAccess(const std::vector<Token>& w, std::size_t i)
{
    if (i < w.size() && w[i].text == ".") {
        return i + 1;
    }
    return isArrow(w, i) ? i + 2 : w.size();
}

bool precededByAccess(const std::vector<Token>& w, std::size_t i)
{
    return i > 0 && (w[i - 1].text == "." || w[i - 1].text == "::" || (i > 1 && w[i - 2].text == "-" && w[i - 1].text == ">"));
}

// The words of a body that run now: a lambda's body is left out, unless it is the coroutine
// factory given to launchGuarded, which starts at once.
std::vector<Token> runNow(const std::vector<Token>& w)
{
    static const std::set<std::string> beforeLambda{"(", ",", "=", "{", ";", "return", "?", ":"};
    std::vector<Token> kept;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].text == "[" && i > 0 && beforeLambda.count(w[i - 1].text) > 0
            && !(i + 1 < w.size() && w[i + 1].text == "[")) {
            std::size_t k = closing(w, i) + 1;
            if (k < w.size() && w[k].text == "(") {
                k = closing(w, k) + 1;
            }
            while (k < w.size() && w[k].text != "{" && w[k].text != ";" && w[k].text != ")" && w[k].text != ",") {
                ++k;
            }
            if (k < w.size() && w[k].text == "{") {
                const bool launchedNow = i > 1 && w[i - 1].text == "(" && w[i - 2].text == "launchGuarded";
                if (!launchedNow) {
                    i = closing(w, k);
                    continue;
                }
            }
        }
        kept.push_back(w[i]);
    }
    return kept;
}

class DestructorReader {
public:
    // `outline` tracks ProviderContainer and Ref (kTracked): the names they go by are containers.
    explicit DestructorReader(const SourceOutline& outline) : outline_(outline)
    {
        for (const auto& [type, names] : outline.namesOf) {
            (void)type;
            containers_.insert(names.begin(), names.end());
        }
    }

    // What `function` writes, itself or through what it calls.
    std::vector<Write> writesOf(const std::string& function) const
    {
        std::vector<Write> found;
        std::set<std::string> seen{function};
        follow(function, function, seen, found);
        return found;
    }

    // The destructor's lambdas posted with afterTeardown that capture its object.
    std::vector<int> postsHoldingTheirObject(const std::string& function) const
    {
        std::vector<int> lines;
        for (const FunctionBody& body : outline_.functions.at(function)) {
            const std::vector<Token>& w = body.words;
            for (std::size_t i = 0; i + 2 < w.size(); ++i) {
                if (w[i].text != "afterTeardown" || w[i + 1].text != "(" || w[i + 2].text != "[") {
                    continue;
                }
                const std::size_t end = closing(w, i + 2);
                for (std::size_t k = i + 3; k < end; ++k) {
                    // `this`, or a default capture: `[&]`, `[=]`, `[&, x]` (not `[x = &y]`).
                    const bool byDefault = (w[k].text == "&" || w[k].text == "=") && w[k - 1].text == "["
                        && (w[k + 1].text == "]" || w[k + 1].text == ",");
                    if (w[k].text == "this" || byDefault) {
                        lines.push_back(w[k].line);
                        break;
                    }
                }
            }
        }
        return lines;
    }

private:
    static std::string classOf(const std::string& function)
    {
        const std::size_t at = function.rfind("::");
        return at == std::string::npos ? std::string() : function.substr(0, at);
    }

    // `name` of `owner` or of one of its bases.
    std::string methodOf(const std::string& owner, const std::string& name) const
    {
        std::vector<std::string> open{owner};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string next = open.front();
            open.erase(open.begin());
            if (next.empty() || !seen.insert(next).second) {
                continue;
            }
            if (outline_.functions.count(next + "::" + name) > 0) {
                return next + "::" + name;
            }
            if (const auto found = outline_.classes.find(next); found != outline_.classes.end()) {
                open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
            }
        }
        return {};
    }

    std::string memberType(const std::string& owner, const std::string& member) const
    {
        std::vector<std::string> open{owner};
        std::set<std::string> seen;
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            const auto found = outline_.classes.find(next);
            if (!seen.insert(next).second || found == outline_.classes.end()) {
                continue;
            }
            if (const auto typed = found->second.memberTypes.find(member); typed != found->second.memberTypes.end()) {
                return typed->second;
            }
            open.insert(open.end(), found->second.bases.begin(), found->second.bases.end());
        }
        return {};
    }

    void follow(const std::string& function, const std::string& through, std::set<std::string>& seen,
        std::vector<Write>& found) const
    {
        const auto bodies = outline_.functions.find(function);
        if (bodies == outline_.functions.end()) {
            return;
        }
        const std::string owner = classOf(function);
        for (const FunctionBody& body : bodies->second) {
            const std::vector<Token> w = runNow(body.words);
            std::vector<Call> calls;
            read(w, body.file, through, found, calls);
            for (const Call& call : calls) {
                std::string target;
                if (call.kind == Call::Kind::own) {
                    target = methodOf(owner, call.name);
                    const auto free = outline_.functions.find(call.name);
                    if (target.empty() && free != outline_.functions.end()) {
                        for (const FunctionBody& candidate : free->second) {
                            target = candidate.file == body.file ? call.name : target;
                        }
                    }
                } else if (call.kind == Call::Kind::member) {
                    target = methodOf(memberType(owner, call.receiver), call.name);
                } else {
                    target = methodOf(call.receiver, call.name);
                }
                if (!target.empty() && seen.insert(target).second) {
                    follow(target, through + " > " + target, seen, found);
                }
            }
        }
    }

    void read(const std::vector<Token>& w, const std::string& file, const std::string& through,
        std::vector<Write>& found, std::vector<Call>& calls) const
    {
        for (std::size_t i = 0; i < w.size(); ++i) {
            const std::string& word = w[i].text;
            const bool called = i + 1 < w.size() && w[i + 1].text == "(";
            if ((word == "setState" && called) || word == "emit" || word == "Q_EMIT") {
                found.push_back({through, word, file, w[i].line});
                continue;
            }
            if (containers_.count(word) > 0 && !precededByAccess(w, i)) {
                const std::size_t method = afterAccess(w, i + 1);
                if (method + 1 < w.size() && w[method + 1].text == "(") {
                    const std::string& name = w[method].text;
                    if (name == "invalidate" || name == "invalidateUnwatched") {
                        found.push_back({through, name, file, w[i].line});
                    } else if (name == "read") {
                        const std::size_t then = afterAccess(w, closing(w, method + 1) + 1);
                        if (then + 1 < w.size() && w[then + 1].text == "(" && w[then].text != "state") {
                            found.push_back({through, "read(...)." + w[then].text, file, w[i].line});
                        }
                    }
                }
            }
            if (!called || !isIdentifier(word) || SourceOutline::isKeyword(word)) {
                continue;
            }
            if (i > 0 && w[i - 1].text == "::") {
                // X::instance().name( and X::name(
                if (i > 1 && isIdentifier(w[i - 2].text)) {
                    calls.push_back({Call::Kind::qualified, w[i - 2].text, word});
                }
                continue;
            }
            if (precededByAccess(w, i)) {
                const std::size_t receiver = w[i - 1].text == "." ? i - 2 : i - 3;
                if (receiver >= w.size()) {
                    continue;
                }
                if (w[receiver].text == "this") {
                    calls.push_back({Call::Kind::own, {}, word});
                } else if (w[receiver].text == ")" && receiver >= 3 && w[receiver - 1].text == "("
                           && w[receiver - 2].text == "instance" && w[receiver - 3].text == "::") {
                    calls.push_back({Call::Kind::qualified, w[receiver - 4].text, word});
                } else if (isIdentifier(w[receiver].text) && !precededByAccess(w, receiver)) {
                    calls.push_back({Call::Kind::member, w[receiver].text, word});
                }
                continue;
            }
            calls.push_back({Call::Kind::own, {}, word});
        }
    }

    const SourceOutline& outline_;
    std::set<std::string> containers_;
};

std::vector<std::string> destructorsOf(const SourceOutline& outline)
{
    std::vector<std::string> found;
    for (const auto& [name, bodies] : outline.functions) {
        (void)bodies;
        const std::size_t at = name.rfind("::~");
        if (at != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

std::string described(const std::vector<Write>& writes)
{
    std::string text;
    for (const Write& write : writes) {
        text += (text.empty() ? "" : "; ") + write.through + ": " + write.form + " (" + write.file + ":"
            + std::to_string(write.line) + ")";
    }
    return text;
}

TEST(DestructorsWriteNoState, TheReaderFindsAWriteInEveryFormItIsReached)
{
    struct Case {
        const char* name;
        const char* source;
        const char* destructor;
        std::string writes;  // the forms found, in order; empty: none
    };
    const Case cases[] = {
        {"a direct write", "class Tab : public QWidget { ProviderContainer& scope_; };\n"
                           "Tab::~Tab() { scope_.read(searchProvider).setState(QString()); }",
            "Tab::~Tab",
            "read(...).setState setState"},
        {"an emit", "Panel::~Panel() { emit gone(); }", "Panel::~Panel", "emit"},
        {"an invalidation", "class Page : public DialogSurface { ProviderContainer& container_; Subscription watch_; };\n"
                            "Page::~Page() { watch_ = {}; container_.invalidate(computerProvider(scope_)); }",
            "Page::~Page", "invalidate"},
        {"through a member function", "Pane::~Pane() { leave(); }\n"
                                      "void Pane::leave() { if (last) scope_.read(p).setState(false); }\n"
                                      "class Pane { std::unique_ptr<ProviderContainer> scope_; };",
            "Pane::~Pane", "read(...).setState setState"},
        {"through a base's method, defined in its class", "class Base : public QWidget { protected: void reset() { this->clear(); } void clear() { setState({}); } };\n"
                                                          "class Derived final : public Base {};\nDerived::~Derived() { reset(); }",
            "Derived::~Derived", "setState"},
        {"through a helper function of the file", "namespace { void forget(ProviderContainer& where) { where.invalidate(p); } }\n"
                                                  "Card::~Card() { forget(scope_); }",
            "Card::~Card", "invalidate"},
        {"through a member's method", "class Holder : public Notifier<int> { public: void clear(); };\nvoid Holder::clear() { setState(0); }\n"
                                      "class Owner { QPointer<Holder> holder_; };\nOwner::~Owner() { holder_->clear(); }",
            "Owner::~Owner", "setState"},
        {"through a singleton", "void Layers::hidden(QWidget* layer) { emit changed(); }\nDialog::~Dialog() { Layers::instance().hidden(this); }",
            "Dialog::~Dialog", "emit"},
        {"an inline destructor, through a coroutine it launches",
            "class Flow { ~Flow() { launchGuarded([this] { return close(); }); } QCoro::Task<void> close() { setState({}); co_return; } };",
            "Flow::~Flow", "setState"},
        // What must pass.
        {"ending its watches, deleting, wiping", "View::~View() { watch_.cancel(); QObject::disconnect(link_); delete tiles_; wipeSecret(key_); playback_.invalidate(); }",
            "View::~View", ""},
        {"reading state", "class Field { ProviderContainer& scope_; };\n"
                          "Field::~Field() { if (scope_.read(p).state().busy) { count_ = 0; } }",
            "Field::~Field", ""},
        {"a write posted to a later turn", "class Row { ProviderContainer& scope_; };\n"
                                           "Row::~Row() { scope_.afterTeardown([](ProviderContainer& later) { later.read(p).setState(0); });\n"
                                          "  QTimer::singleShot(0, qApp, [] { emit later(); }); connect(a, &A::b, [this] { setState(1); }); }",
            "Row::~Row", ""},
        {"in a comment or a text", "Note::~Note() { /* setState(1); emit x(); */ log(\"emit setState(\"); }", "Note::~Note", ""},
    };
    for (const Case& c : cases) {
        SourceOutline outline(kTracked);
        outline.add("case.cpp", c.source);
        const DestructorReader reader(outline);
        std::string forms;
        for (const Write& write : reader.writesOf(c.destructor)) {
            forms += (forms.empty() ? "" : " ") + write.form;
        }
        EXPECT_EQ(forms, c.writes) << c.name;
    }
}

TEST(DestructorsWriteNoState, TheReaderFindsAPostHoldingItsObject)
{
    struct Case {
        const char* capture;
        bool holds;
    };
    const Case cases[] = {{"[this]", true}, {"[&]", true}, {"[=]", true}, {"[scope = &scope_, &count]", false},
        {"[close = deps_.closeSession]", false}, {"[]", false}};
    for (const Case& c : cases) {
        SourceOutline outline(kTracked);
        outline.add("case.cpp", std::string("Flow::~Flow() { afterTeardown(") + c.capture + " { close(); }); }");
        EXPECT_EQ(DestructorReader(outline).postsHoldingTheirObject("Flow::~Flow").size(), c.holds ? 1u : 0u)
            << c.capture;
    }
}

TEST(DestructorsWriteNoState, NoDestructorOfTheAppWritesState)
{
    SourceOutline outline(kTracked);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            outline.add(fs::relative(entry.path(), kApp).generic_string(), readAll(entry.path()));
        }
    }
    const DestructorReader reader(outline);
    const std::vector<std::string> destructors = destructorsOf(outline);
    EXPECT_GT(destructors.size(), 100u) << "the app's destructors";
    std::vector<std::string> faults;
    std::set<std::string> excused;
    for (const std::string& destructor : destructors) {
        const std::vector<Write> writes = reader.writesOf(destructor);
        if (!writes.empty() && kLeftAlone.count(destructor) > 0) {
            excused.insert(destructor);
        } else if (!writes.empty()) {
            faults.push_back(described(writes));
        }
        for (const int line : reader.postsHoldingTheirObject(destructor)) {
            faults.push_back(destructor + ": afterTeardown holds its object (line " + std::to_string(line) + ")");
        }
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " destructors write state while their watches still run:" << list;
    for (const auto& [destructor, reason] : kLeftAlone) {
        EXPECT_EQ(excused.count(destructor), 1u) << destructor << " no longer reaches a write: drop it from the list";
    }
}

}  // namespace
