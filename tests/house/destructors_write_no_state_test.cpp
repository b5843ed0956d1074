// A destructor writes no state. While it runs, its object's own watches and those of every object
// inside it still hear: a watch ends with its Subscription, a member that goes after the body, and
// Qt drops connections in ~QObject, later still. So a write there runs views in a tree that is
// half taken apart (a quit crashed that way). What an object's end calls for happens after its
// teardown: a holder that lives for its views is declared ProviderLife::whileWatched, and anything
// else goes through afterTeardown, holding nothing of the object.
//
// The app's sources are read for every destructor and what it calls: its class's (or a base's)
// member functions, the helper functions of its file and those of another file whose header it
// includes, the methods of what it reaches through its members, their members and its getters
// (`parts_.holder->clear()`, `holder()->clear()`), a method it calls by name at once
// (`QMetaObject::invokeMethod(holder_, "clear", Qt::DirectConnection)`), singletons' methods, and a
// coroutine factory it launches, which runs up to its first wait at once. A write is a setState, an
// emit, a signal called without one, an invalidation through a container, or a call on a holder
// read from one. A lambda given to anything else runs later and is left out, as is a call queued
// and what the reader cannot name (a callback held in a std::function, a call through an interface
// it has no body for).

#include "app_sources.h"
#include "line_exemptions.h"
#include "source_outline.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

const std::set<std::string> kTracked{"ProviderContainer", "Ref"};

// Writes a destructor reaches that are left alone, each by the destructor, the write's file and
// the text of its line, with why no watch of an object being torn down can hear it.
struct LeftAlone {
    std::string destructor;
    std::string file;
    std::string line;
    std::string why;
};
const std::vector<LeftAlone> kLeftAlone = {
    {"VoiceSessionController::~VoiceSessionController", "features/voice/state/session/voice_session_controller.cpp",
        "setState(std::move(next));", "it closes its session, but publishes nothing once disposed: publish() returns first"},
    {"BusyScope::~BusyScope", "features/sidebar/state/thread_branch_controller.h", "void setBusy(bool busy) { setState(busy); }",
        "a guard on a coroutine's frame: it ends one change's busy span as the change returns, and skips a "
        "controller that has gone"},
};

struct Write {
    std::string through;  // "Tab::~Tab > Tab::leave"
    std::string form;     // "setState", "emit", "invalidate", "read(...).refresh"
    std::string file;
    int line = 0;
};

// A call a body makes: `name(` on what `chain` reaches from the object (members by name, getters as
// "name()"; empty: the object itself), or on the class `qualifier` (`X::name(`, `X::instance().name(`).
struct Call {
    std::vector<std::string> chain;
    std::string qualifier;
    std::string name;
    int line = 0;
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

    // The class `chain` reaches from `owner`: each member by its type, each getter by the type it
    // returns; empty when a link is not known.
    std::string reachedClass(const std::string& owner, const std::vector<std::string>& chain) const
    {
        std::string type = owner;
        for (const std::string& link : chain) {
            if (link == "this") {
                continue;
            }
            const bool getter = link.size() > 2 && link.compare(link.size() - 2, 2, "()") == 0;
            type = getter ? outline_.returnType(type, link.substr(0, link.size() - 2)) : outline_.memberType(type, link);
            if (type.empty()) {
                return {};
            }
        }
        return type;
    }

    void follow(const std::string& function, const std::string& through, std::set<std::string>& seen,
        std::vector<Write>& found, const std::string& caller = {}) const
    {
        const auto bodies = outline_.functions.find(function);
        if (bodies == outline_.functions.end()) {
            return;
        }
        const std::string owner = classOf(function);
        for (const FunctionBody& body : bodies->second) {
            // A free function is the one the caller's file sees.
            if (owner.empty() && !caller.empty() && !outline_.sees(caller, body.file)) {
                continue;
            }
            const std::vector<Token> w = runNow(body.words);
            std::vector<Call> calls;
            read(w, body.file, through, found, calls);
            for (const Call& call : calls) {
                std::string target;
                std::string from;
                if (!call.qualifier.empty()) {
                    target = outline_.methodOf(call.qualifier, call.name);
                } else {
                    const std::string type = reachedClass(owner, call.chain);
                    if (!type.empty() && outline_.isSignal(type, call.name)) {
                        found.push_back({through, "signal " + call.name, body.file, call.line});
                        continue;
                    }
                    target = type.empty() ? std::string() : outline_.methodOf(type, call.name);
                    if (target.empty() && call.chain.empty() && outline_.functions.count(call.name) > 0) {
                        for (const FunctionBody& candidate : outline_.functions.at(call.name)) {
                            if (outline_.sees(body.file, candidate.file)) {
                                target = call.name;
                                from = body.file;
                            }
                        }
                    }
                }
                if (!target.empty() && seen.insert(target).second) {
                    follow(target, through + " > " + target, seen, found, from);
                }
            }
        }
    }

    // The members and getters, from the first, that the access ending at `at` (the word before a
    // `.` or `->`) goes through: `parts_.holder` of `parts_.holder->clear(`, `holder()` of
    // `holder()->clear(`. `qualifier` is set for `X::instance()`. False when a link is no name.
    static bool chainEndingAt(const std::vector<Token>& w, std::size_t at, std::vector<std::string>& chain, std::string& qualifier)
    {
        for (std::size_t k = at; k < w.size();) {
            std::string link;
            if (w[k].text == ")") {
                std::size_t open = k;
                for (int depth = 0; open > 0; --open) {
                    depth += w[open].text == ")" ? 1 : w[open].text == "(" ? -1 : 0;
                    if (depth == 0) {
                        break;
                    }
                }
                if (open == 0 || w[open].text != "(" || !isIdentifier(w[open - 1].text)) {
                    return false;
                }
                k = open - 1;
                link = w[k].text + "()";
            } else if (isIdentifier(w[k].text)) {
                link = w[k].text;
            } else {
                return false;
            }
            chain.insert(chain.begin(), link);
            if (k >= 1 && w[k - 1].text == ".") {
                k -= 2;
            } else if (k >= 2 && w[k - 1].text == ">" && w[k - 2].text == "-") {
                k -= 3;
            } else if (k >= 2 && w[k - 1].text == "::" && chain.front() == "instance()" && isIdentifier(w[k - 2].text)) {
                qualifier = w[k - 2].text;
                chain.erase(chain.begin());
                return true;
            } else {
                return !(k >= 1 && w[k - 1].text == "::");
            }
        }
        return false;
    }

    // A call by name through QMetaObject::invokeMethod(receiver, "name", ...) at `i` (its word),
    // unless it is queued; false for none.
    static bool invokedByName(const std::vector<Token>& w, std::size_t i, Call& call)
    {
        if (w[i].text != "invokeMethod" || i + 1 >= w.size() || w[i + 1].text != "(") {
            return false;
        }
        const std::size_t end = closing(w, i + 1);
        std::vector<std::size_t> commas;
        for (std::size_t k = i + 2, depth = 0; k < end; ++k) {
            const std::string& t = w[k].text;
            depth += t == "(" || t == "{" || t == "[" ? 1 : 0;
            depth -= (t == ")" || t == "}" || t == "]") && depth > 0 ? 1 : 0;
            if (t == "," && depth == 0) {
                commas.push_back(k);
            }
            if (t == "QueuedConnection" || t == "BlockingQueuedConnection") {
                return false;
            }
        }
        if (commas.empty() || commas.front() <= i + 2) {
            return false;
        }
        call = {};
        call.line = w[i].line;
        const std::string named = literalText(w[commas.front() + 1].text);
        if (!named.empty()) {
            call.name = named;
            return w[commas.front() - 1].text == "this" || chainEndingAt(w, commas.front() - 1, call.chain, call.qualifier);
        }
        // invokeMethod(receiver, &Class::name, ...).
        if (w[commas.front() + 1].text == "&" && commas.front() + 4 < w.size() && w[commas.front() + 3].text == "::") {
            call.qualifier = w[commas.front() + 2].text;
            call.name = w[commas.front() + 4].text;
            return true;
        }
        return false;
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
            Call call;
            if (invokedByName(w, i, call)) {
                calls.push_back(std::move(call));
                continue;
            }
            call = {{}, {}, word, w[i].line};
            if (i > 0 && w[i - 1].text == "::") {
                // X::name(
                if (i > 1 && isIdentifier(w[i - 2].text) && !(i > 2 && w[i - 3].text == "::")) {
                    calls.push_back({{}, w[i - 2].text, word, w[i].line});
                }
                continue;
            }
            if (precededByAccess(w, i)) {
                const std::size_t receiver = w[i - 1].text == "." ? i - 2 : i - 3;
                if (receiver < w.size() && chainEndingAt(w, receiver, call.chain, call.qualifier)) {
                    calls.push_back(std::move(call));
                }
                continue;
            }
            calls.push_back(std::move(call));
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

TEST(DestructorsWriteNoState, TheReaderFollowsAWriteThroughASignalAHelperOfAnotherFileAGetterOrAString)
{
    const std::string holder = "class Holder : public Notifier<int> { public: void clear(); };\nvoid Holder::clear() { setState(0); }\n"
                               "class Cache { public: void clear(); };\nvoid Cache::clear() { items_.clear(); }\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* destructor;
        std::string writes;
    };
    const Case cases[] = {
        {"a holder read into a local", {{"tab.cpp", "class Tab { ProviderContainer& scope_; };\n"
                                                    "Tab::~Tab() { auto& search = scope_.read(searchProvider); search.setState(QString()); }"}},
            "Tab::~Tab", "setState"},
        {"a signal called without emit", {{"panel.cpp", "class Panel : public QWidget { Q_OBJECT\nsignals:\n void cleared();\n};\n"
                                                        "Panel::~Panel() { cleared(); }"}},
            "Panel::~Panel", "signal cleared"},
        {"a member function of the same shape", {{"panel.cpp", "class Panel : public QWidget { Q_OBJECT\npublic:\n void cleared();\n};\n"
                                                               "void Panel::cleared() { cache_.clear(); }\nPanel::~Panel() { cleared(); }"}},
            "Panel::~Panel", ""},
        {"a helper of another file that invalidates",
            {{"forget.h", "void forget(ProviderContainer& where);"},
             {"forget.cpp", "#include \"forget.h\"\nvoid forget(ProviderContainer& where) { where.invalidate(p); }"},
             {"card.cpp", "#include \"forget.h\"\nclass Card { ProviderContainer& scope_; };\nCard::~Card() { forget(scope_); }"}},
            "Card::~Card", "invalidate"},
        {"a helper of another file that logs",
            {{"forget.h", "void forget(ProviderContainer& where);"},
             {"forget.cpp", "#include \"forget.h\"\nvoid forget(ProviderContainer& where) { logger().i(name(where)); }"},
             {"card.cpp", "#include \"forget.h\"\nclass Card { ProviderContainer& scope_; };\nCard::~Card() { forget(scope_); }"}},
            "Card::~Card", ""},
        {"a holder reached through a getter",
            {{"owner.cpp", holder + "class Owner { Holder* holder() const; };\nOwner::~Owner() { holder()->clear(); }"}}, "Owner::~Owner", "setState"},
        {"a cache reached through a getter",
            {{"owner.cpp", holder + "class Owner { Cache* cache() const; };\nOwner::~Owner() { cache()->clear(); }"}}, "Owner::~Owner", ""},
        {"a holder in a member of a member",
            {{"owner.cpp", holder + "struct Parts { Holder* holder = nullptr; Cache* cache = nullptr; };\nclass Owner { Parts parts_; };\n"
                                    "Owner::~Owner() { parts_.holder->clear(); }"}}, "Owner::~Owner", "setState"},
        {"a cache in a member of a member",
            {{"owner.cpp", holder + "struct Parts { Holder* holder = nullptr; Cache* cache = nullptr; };\nclass Owner { Parts parts_; };\n"
                                    "Owner::~Owner() { parts_.cache->clear(); }"}}, "Owner::~Owner", ""},
        {"a holder's method called by its name, at once",
            {{"owner.cpp", holder + "class Owner { QPointer<Holder> holder_; };\n"
                                    "Owner::~Owner() { QMetaObject::invokeMethod(holder_, \"clear\", Qt::DirectConnection); }"}}, "Owner::~Owner", "setState"},
        {"a holder's method called by its name, queued",
            {{"owner.cpp", holder + "class Owner { QPointer<Holder> holder_; };\n"
                                    "Owner::~Owner() { QMetaObject::invokeMethod(holder_, \"clear\", Qt::QueuedConnection); }"}}, "Owner::~Owner", ""},
    };
    for (const Case& c : cases) {
        SourceOutline outline(kTracked);
        for (const auto& [file, source] : c.files) {
            outline.add(file, source);
        }
        std::string forms;
        for (const Write& write : DestructorReader(outline).writesOf(c.destructor)) {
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
    std::map<std::string, const std::string*> texts;
    for (const SourceFile& file : appSources()) {
        outline.add(file.path, file.text);
        texts[file.path] = &file.text;
    }
    const DestructorReader reader(outline);
    const std::vector<std::string> destructors = destructorsOf(outline);
    EXPECT_GT(destructors.size(), 100u) << "the app's destructors";
    std::vector<std::string> faults;
    std::vector<bool> used(kLeftAlone.size());
    for (const std::string& destructor : destructors) {
        std::vector<Write> writes = reader.writesOf(destructor);
        std::erase_if(writes, [&](const Write& write) {
            const std::string line = texts.count(write.file) > 0 ? lineText(*texts.at(write.file), write.line) : std::string();
            for (std::size_t i = 0; i < kLeftAlone.size(); ++i) {
                if (kLeftAlone[i].destructor == destructor && kLeftAlone[i].file == write.file && kLeftAlone[i].line == line) {
                    used[i] = true;
                    return true;
                }
            }
            return false;
        });
        if (!writes.empty()) {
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
    for (std::size_t i = 0; i < kLeftAlone.size(); ++i) {
        EXPECT_TRUE(used[i]) << kLeftAlone[i].destructor << " no longer reaches " << kLeftAlone[i].file << ": "
                             << kLeftAlone[i].line << ": drop it from the list";
    }
}

}  // namespace
