// The provider container: lazy creation, families, scoped overrides, listening, watching,
// invalidation and disposal order.
#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// One log for all factories here, which are namespace constants and so cannot capture a log local
// to a test. Tests compare the whole vector, so a stray entry fails them as surely as a wrong
// order.
std::vector<std::string> events;

// Logs its creation and disposal (at the onDispose hook) under `name`.
template <typename T>
T logged(Ref& ref, const std::string& name, T value)
{
    // A read written as the `value` argument has finished before this body runs. That is why a
    // dependency logs its creation ahead of its reader: start, doubled, quadrupled.
    events.push_back("create " + name);
    // The hook runs long after this call has returned, so it holds its own copy of the name.
    ref.onDispose([name] { events.push_back("dispose " + name); });
    return value;
}

struct Connection {
    QString status = QStringLiteral("disconnected");
    int attempts = 0;
    // Equality decides whether a new state counts as a change, so setting the same status and
    // attempts again tells nobody.
    bool operator==(const Connection&) const = default;
};

class ConnectionNotifier : public Notifier<Connection> {
public:
    // Each of the two calls changes one field and carries the other over. That lets a test move
    // `attempts` alone and see who reacts. `retry` changes the state on every call, `connectAs`
    // only when the status differs.
    void connectAs(const QString& status) { setState({status, state().attempts}); }
    void retry() { setState({state().status, state().attempts + 1}); }
};

const Provider<int> startProvider{"startProvider", [](Ref& ref) { return logged(ref, "start", 1); }};

// The last argument declares what the factory reads. A child scope that overrides `startProvider`
// relies on it to give this provider an instance of its own; `undeclaredProvider` below shows what
// happens when the declaration is left out.
const Provider<int> doubledProvider{
    "doubledProvider",
    [](Ref& ref) { return logged(ref, "doubled", ref.read(startProvider) * 2); },
    {&startProvider}};

// Only the direct dependency is declared, yet an override of `startProvider` still gets here
// through `doubledProvider`: 10 becomes 20, then 40.
const Provider<int> quadrupledProvider{
    "quadrupledProvider",
    [](Ref& ref) { return logged(ref, "quadrupled", ref.read(doubledProvider) * 2); },
    {&doubledProvider}};

const NotifierProvider<ConnectionNotifier> connectionProvider{
    "connectionProvider", [](Ref& ref) {
        events.push_back("create connection");
        ref.onDispose([] { events.push_back("dispose connection"); });
        return std::make_unique<ConnectionNotifier>();
    }};

// Rebuilt on every change of the connection.
const Provider<QString> statusLineProvider{"statusLineProvider", [](Ref& ref) {
    // The reference points at the notifier's state and is used only while the factory runs; the
    // result is a new string, such as "disconnected0".
    const Connection& c = ref.watch(connectionProvider);
    return logged(ref, "statusLine", c.status + QString::number(c.attempts));
}};

// Rebuilt only when the status changes.
const Provider<QString> statusOnlyProvider{"statusOnlyProvider", [](Ref& ref) {
    // The selector narrows the watch to its result. After `retry` the selected status compares
    // equal, so this instance stays while `statusLineProvider` is disposed.
    const QString status = ref.watch(connectionProvider, [](const Connection& c) { return c.status; });
    return logged(ref, "statusOnly", status);
}};

const ProviderFamily<QString, int> pageProvider{"pageProvider", [](Ref& ref, const int& page) {
    return logged(ref, "page" + std::to_string(page), QStringLiteral("page %1").arg(page));
}};

// Reading this throws unless a scope overrides it, so it can be listed as a provider without
// having a usable default.
const Provider<std::shared_ptr<int>> gatewayProvider{
    "gatewayProvider",
    [](Ref&) -> std::shared_ptr<int> { throw std::logic_error("advertising composition missing"); }};

class ProviderContainerTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // Runs work posted to the event loop, including the release of instances that were disposed
    // while a caller might still be using them.
    static void flushDeferredReleases() { QCoreApplication::processEvents(); }
};

TEST_F(ProviderContainerTest, CreatesLazilyOnceAndDisposesNewestFirst)
{
    {
        ProviderContainer container;
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(container.read(quadrupledProvider), 4);
        EXPECT_EQ(container.read(quadrupledProvider), 4);
        // Equal addresses show that a read gives a reference to the stored value, not a fresh
        // copy. Equal values alone would not prove that.
        EXPECT_EQ(&container.read(startProvider), &container.read(startProvider));
        EXPECT_EQ(events, (std::vector<std::string>{"create start", "create doubled",
                                                     "create quadrupled"}));
        // Emptied just before the container goes out of scope, so the check after the brace sees
        // disposals alone.
        events.clear();
    }
    // Reverse order of creation means that an instance is disposed while everything it read is
    // still there.
    EXPECT_EQ(events, (std::vector<std::string>{"dispose quadrupled", "dispose doubled",
                                                 "dispose start"}));
}

TEST_F(ProviderContainerTest, FamiliesKeepOneInstancePerArgument)
{
    ProviderContainer container;
    // These two lines compare the providers, not their values: the same argument yields the same
    // provider object, which is what lets the container find the instance again. They create
    // nothing, so the log below starts with page1.
    EXPECT_EQ(&pageProvider(1), &pageProvider(1));
    EXPECT_NE(&pageProvider(1), &pageProvider(2));
    EXPECT_EQ(container.read(pageProvider(1)), QStringLiteral("page 1"));
    EXPECT_EQ(container.read(pageProvider(2)), QStringLiteral("page 2"));
    EXPECT_EQ(container.read(pageProvider(1)), QStringLiteral("page 1"));
    EXPECT_EQ(events, (std::vector<std::string>{"create page1", "create page2"}));
    container.invalidate(pageProvider(2));
    EXPECT_EQ(events.back(), "dispose page2");
}

TEST_F(ProviderContainerTest, ChildScopeUsesOverridesAndSharesTheRest)
{
    ProviderContainer root;
    // Building the chain in the root first matters: the child then has a finished 4 within reach
    // and must still not take it.
    EXPECT_EQ(root.read(quadrupledProvider), 4);
    ConnectionNotifier& rootConnection = root.read(connectionProvider);
    {
        // Neither override logs anything: the first is a plain value with no factory to run, the
        // second skips `logged`. So the child's log holds only doubled and quadrupled.
        ProviderContainer child(root, {startProvider.overrideWithValue(10),
                                       pageProvider.overrideWith([](Ref&, const int& page) {
                                           return QStringLiteral("override %1").arg(page);
                                       })});
        events.clear();
        // Providers that depend on the override get their own instances in the child.
        EXPECT_EQ(child.read(quadrupledProvider), 40);
        EXPECT_EQ(child.read(startProvider), 10);
        EXPECT_EQ(child.read(pageProvider(3)), QStringLiteral("override 3"));
        // Everything else is the parent's.
        EXPECT_EQ(&child.read(connectionProvider), &rootConnection);
        // The child's 40 leaves the root's instance as it was, and this read adds no entry to the
        // log checked next.
        EXPECT_EQ(root.read(quadrupledProvider), 4);
        EXPECT_EQ(events, (std::vector<std::string>{"create doubled", "create quadrupled"}));
        EXPECT_EQ(child.parent(), &root);
        events.clear();
    }
    // The child's instances go with it; the parent's stay.
    EXPECT_EQ(events, (std::vector<std::string>{"dispose quadrupled", "dispose doubled"}));
    EXPECT_EQ(&root.read(connectionProvider), &rootConnection);
}

// The start-up gate's pattern: a child override computed from a provider of the root, recomputed
// (and its listeners told) when that provider changes.
TEST_F(ProviderContainerTest, ChildOverrideFollowsWhatItWatchesInTheParent)
{
    ProviderContainer root;
    // The factory runs for the child, but `connectionProvider` is not overridden there, so it
    // watches the root's instance. The root is declared first and so outlives the gate, as a
    // parent scope must.
    ProviderContainer gate(root, {statusLineProvider.overrideWith([](Ref& ref) {
        return QStringLiteral("scope:") + ref.watch(connectionProvider).status;
    })});
    int told = 0;
    const Subscription sub = gate.listen(statusLineProvider, nullptr, [&] { ++told; });
    EXPECT_EQ(gate.read(statusLineProvider), QStringLiteral("scope:disconnected"));
    root.read(connectionProvider).connectAs(QStringLiteral("connected"));
    // Checked before the next read, so the notice is shown to come from the change itself and not
    // from a rebuild that a read sets off.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(gate.read(statusLineProvider), QStringLiteral("scope:connected"));
    flushDeferredReleases();
}

TEST_F(ProviderContainerTest, RootOverridesReplaceFactoriesForTests)
{
    // Only the middle of the chain is replaced. The original factory of `quadrupledProvider`
    // doubles the new result: (1 + 100) * 2 = 202.
    ProviderContainer container({doubledProvider.overrideWith([](Ref& ref) {
        return ref.read(startProvider) + 100;
    })});
    EXPECT_EQ(container.read(quadrupledProvider), 202);
}

TEST_F(ProviderContainerTest, InvalidateDisposesDependentsFirstAndRecreatesOnRead)
{
    ProviderContainer container;
    ASSERT_EQ(container.read(quadrupledProvider), 4);
    int told = 0;
    const Subscription sub = container.listen(quadrupledProvider, nullptr, [&] { ++told; });
    events.clear();
    // Only the bottom of the chain is named, yet everything built on it goes too, from the top
    // down. The listener on `quadrupledProvider` hears of it once, not once for each instance
    // disposed.
    container.invalidate(startProvider);
    EXPECT_EQ(events, (std::vector<std::string>{"dispose quadrupled", "dispose doubled",
                                                 "dispose start"}));
    EXPECT_EQ(told, 1);
    events.clear();
    EXPECT_EQ(container.read(quadrupledProvider), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"create start", "create doubled",
                                                 "create quadrupled"}));
    container.invalidate(pageProvider(9));  // never created: nothing happens
}

TEST_F(ProviderContainerTest, ListenersHearRealChangesWhileSubscribed)
{
    ProviderContainer container;
    ConnectionNotifier& connection = container.read(connectionProvider);
    std::vector<QString> heard;
    auto view = std::make_unique<QObject>();
    // The callback reads through the container instead of using `connection`. That reference
    // belongs to the first instance and must not be used after the invalidation below, while a
    // read finds whichever instance is current.
    Subscription sub = container.listen(connectionProvider, view.get(), [&] {
        heard.push_back(container.read(connectionProvider).state().status);
    });
    connection.connectAs(QStringLiteral("connecting"));
    connection.connectAs(QStringLiteral("connecting"));  // no change
    connection.connectAs(QStringLiteral("connected"));
    EXPECT_EQ(heard, (std::vector<QString>{"connecting", "connected"}));

    // After an invalidation the listener reads a fresh instance and hears its changes.
    container.invalidate(connectionProvider);
    // The invalidation itself called the listener, whose read made a new notifier with the default
    // status.
    EXPECT_EQ(heard.back(), QStringLiteral("disconnected"));
    container.read(connectionProvider).connectAs(QStringLiteral("connected"));
    EXPECT_EQ(heard.back(), QStringLiteral("connected"));

    const auto before = heard.size();
    view.reset();  // a destroyed context hears nothing
    // `retry` changes `attempts`, so a live listener would have been called here; the unchanged
    // count is therefore down to the destroyed context.
    container.read(connectionProvider).retry();
    EXPECT_EQ(heard.size(), before);
    // Cancelling must also work once the context is gone, since a subscription can outlive it.
    sub.cancel();
    flushDeferredReleases();
}

TEST_F(ProviderContainerTest, WatchRebuildsOnChangeAndSelectorOnlyOnItsPart)
{
    ProviderContainer container;
    EXPECT_EQ(container.read(statusLineProvider), QStringLiteral("disconnected0"));
    EXPECT_EQ(container.read(statusOnlyProvider), QStringLiteral("disconnected"));
    events.clear();

    container.read(connectionProvider).retry();
    // There is a disposal but no creation: a change drops the watcher at once, and the rebuild
    // waits for the next read.
    EXPECT_EQ(events, (std::vector<std::string>{"dispose statusLine"}));
    EXPECT_EQ(container.read(statusLineProvider), QStringLiteral("disconnected1"));
    EXPECT_EQ(container.read(statusOnlyProvider), QStringLiteral("disconnected"));

    events.clear();
    container.read(connectionProvider).connectAs(QStringLiteral("connected"));
    // Neither of the two depends on the other, so the test does not fix an order between them.
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("dispose statusLine", "dispose statusOnly"));
    EXPECT_EQ(container.read(statusOnlyProvider), QStringLiteral("connected"));
    flushDeferredReleases();
}

// Hears the connection while it lives (as a controller registers a connection listener).
const Provider<std::shared_ptr<int>> connectionCounterProvider{
    "connectionCounterProvider", [](Ref& ref) {
        // The counter is shared by the listener and the provider's value, and the test keeps a
        // third pointer, so it can still be read once the instance is gone.
        auto heard = std::make_shared<int>(0);
        ref.listen(connectionProvider, [heard] { ++*heard; });
        return heard;
    }};

TEST_F(ProviderContainerTest, RefListenLastsAsLongAsTheInstance)
{
    ProviderContainer container;
    const std::shared_ptr<int> heard = container.read(connectionCounterProvider);
    ConnectionNotifier& connection = container.read(connectionProvider);
    connection.retry();
    connection.retry();
    EXPECT_EQ(*heard, 2);
    // Listening is no dependency: the listener's provider survives the change.
    EXPECT_EQ(container.read(connectionCounterProvider), heard);
    container.invalidate(connectionCounterProvider);
    connection.retry();
    EXPECT_EQ(*heard, 2);
}

TEST_F(ProviderContainerTest, FailingFactoryThrowsToTheReaderAndIsRetried)
{
    ProviderContainer container;
    EXPECT_THROW(container.read(gatewayProvider), std::logic_error);
    // A second throw shows that the failed attempt left nothing behind that a later read would
    // take for a value.
    EXPECT_THROW(container.read(gatewayProvider), std::logic_error);
    // The override supplies the value in this scope, so the throwing factory is not run.
    ProviderContainer scope(container, {gatewayProvider.overrideWithValue(std::make_shared<int>(7))});
    EXPECT_EQ(*scope.read(gatewayProvider), 7);
}

// A notifier whose own call invalidates it through what it watches.
struct Poker : Notifier<int> {
    explicit Poker(ConnectionNotifier& connection) : connection(connection) {}
    void poke()
    {
        connection.retry();  // disposes this notifier (it watches the connection)
        // This writes to a member after the instance has been disposed. It is valid only because
        // the container puts off the destruction until the event loop runs; destroying it inside
        // `retry` would make this a write to freed memory.
        label = "still valid";
    }
    ConnectionNotifier& connection;
    std::string label;
};

const NotifierProvider<Poker> pokerProvider{"pokerProvider", [](Ref& ref) {
    // The state returned is ignored: the call is made to register the watch, so that a change of
    // the connection disposes this instance. The read on the next line fetches the notifier itself
    // without adding a watch.
    ref.watch(connectionProvider);
    return std::make_unique<Poker>(ref.read(connectionProvider));
}};

TEST_F(ProviderContainerTest, InstanceInvalidatedDuringItsOwnCallIsReleasedLater)
{
    ProviderContainer container;
    Poker& poker = container.read(pokerProvider);
    bool destroyed = false;
    QObject::connect(&poker, &QObject::destroyed, [&] { destroyed = true; });
    poker.poke();
    // No events have been processed since `poke`, so the object must still exist even though it is
    // already disposed.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(poker.label, "still valid");
    // From here on `poker` refers to a destroyed object, which is why the last line asks the
    // container again.
    flushDeferredReleases();
    EXPECT_TRUE(destroyed);
    EXPECT_NE(&container.read(pokerProvider), nullptr);
}

TEST_F(ProviderContainerTest, ViewsFindTheirNearestScope)
{
    ProviderContainer root;
    ProviderContainer nested(root, {startProvider.overrideWithValue(5)});
    QObject window;
    // The parent chain is page, gate, window. The lookup climbs it and stops at the first object
    // with a container attached, so `page` gets `nested` although `root` sits further up.
    auto* gate = new QObject(&window);
    auto* page = new QObject(gate);
    root.attachTo(&window);
    nested.attachTo(gate);
    EXPECT_EQ(ProviderContainer::of(page), &nested);
    EXPECT_EQ(ProviderContainer::of(&window), &root);
    QObject orphan;
    EXPECT_EQ(ProviderContainer::of(&orphan), nullptr);
}

// A dialog is laid over the window as the window's child, beside the view that holds the scope:
// it takes the window's one scope. With two scopes in the window it takes neither.
TEST_F(ProviderContainerTest, ALayerOfTheWindowTakesTheWindowsOneScope)
{
    ProviderContainer root;
    QObject window;
    auto* frame = new QObject(&window);
    auto* view = new QObject(frame);
    // The chain field, dialog, window has no container on it, as `root` is attached to `view` in a
    // sibling branch. The lookup has to search the window's other descendants to find it.
    auto* dialog = new QObject(&window);
    auto* field = new QObject(dialog);
    root.attachTo(view);
    EXPECT_EQ(ProviderContainer::of(field), &root);
    EXPECT_EQ(ProviderContainer::of(dialog), &root);

    ProviderContainer other;
    // The window owns this new object, so it needs no delete. A second scope below the window
    // makes the search for `field` ambiguous and gives null, while `view` still finds the
    // container attached to itself.
    other.attachTo(new QObject(&window));
    EXPECT_EQ(ProviderContainer::of(field), nullptr) << "two scopes: not a guess between them";
    EXPECT_EQ(ProviderContainer::of(view), &root) << "a view in a scope keeps its own";
}

// Misuse stops the program.
struct Cycle {
    // Declaring both members first lets each factory name the other. Defining them starts no
    // recursion, because the factories run only when a container reads them.
    static const Provider<int> a;
    static const Provider<int> b;
};
const Provider<int> Cycle::a{"cycleA", [](Ref& ref) { return ref.read(Cycle::b); }};
const Provider<int> Cycle::b{"cycleB", [](Ref& ref) { return ref.read(Cycle::a); }};

const Provider<int> undeclaredProvider{"undeclaredProvider",
                                       [](Ref& ref) { return ref.read(startProvider); }};

// The factory copies its `Ref` to the heap, so the copy can be used after the provider that it was
// made for has been disposed.
const Provider<std::shared_ptr<Ref>> leakedRefProvider{
    "leakedRefProvider", [](Ref& ref) { return std::make_shared<Ref>(ref); }};

TEST(ProviderContainerDeathTest, MisuseStopsTheProgram)
{
    // In this style the death test's child process starts the test binary anew instead of carrying
    // on from a bare fork, which suits a program that may have other threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ProviderContainer container;
            container.read(Cycle::a);
        },
        "provider cycle: cycleA");
    // With `startProvider` overridden in the child, a factory that reads it undeclared stops the
    // program with both names in the message, instead of quietly giving a value from one scope or
    // the other.
    EXPECT_DEATH(
        {
            ProviderContainer root;
            ProviderContainer child(root, {startProvider.overrideWithValue(3)});
            child.read(undeclaredProvider);
        },
        "undeclaredProvider reads startProvider");
    // The local `ref` shares ownership of the copied `Ref`, so the object is still alive after the
    // invalidation and the stop comes from a check on its use.
    EXPECT_DEATH(
        {
            ProviderContainer container;
            auto ref = container.read(leakedRefProvider);
            container.invalidate(leakedRefProvider);
            ref->read(startProvider);
        },
        "Ref used after its provider was disposed");
    // The root is on the heap so that it can be destroyed first; as plain locals the two would go
    // in the permitted order, child before parent.
    EXPECT_DEATH(
        {
            auto root = std::make_unique<ProviderContainer>();
            ProviderContainer child(*root, {});
            root.reset();
        },
        "destroyed before its child scopes");
}

}  // namespace
}  // namespace tolvane
