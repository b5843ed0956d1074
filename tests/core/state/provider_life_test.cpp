// How long the container keeps what it made: a holder that lives while it is watched goes on the
// turn after its last watch, told to nobody; a teardown reaches no watch; a write asked for by an
// object's end comes on the next turn, if its container is still there.
#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tolvane {
namespace {

std::vector<std::string> lifeEvents;

// A search text: empty when made, kept while a view watches it.
const NotifierProvider<StateHolder<QString>> searchProvider{"searchProvider",
    [](Ref& ref) {
        lifeEvents.push_back("create search");
        ref.onDispose([] { lifeEvents.push_back("dispose search"); });
        return std::make_unique<StateHolder<QString>>();
    },
    {}, ProviderLife::whileWatched};

// Kept for good, but it reads the search: watched, it keeps the search too.
const Provider<QString> matchesProvider{"matchesProvider",
    [](Ref& ref) { return QStringLiteral("matches of ") + ref.watch(searchProvider); }, {&searchProvider}};

const NotifierProvider<StateHolder<int>> counterProvider{
    "counterProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

// Resets the counter when it goes, as a holder's disposal may write another one.
const NotifierProvider<StateHolder<int>> resettingProvider{"resettingProvider", [](Ref& ref) {
    auto& counter = ref.read(counterProvider);
    ref.onDispose([&counter] { counter.setState(-1); });
    return std::make_unique<StateHolder<int>>(0);
}};

const NotifierProviderFamily<StateHolder<QString>, int> draftProvider{"draftProvider",
    [](Ref&, const int&) { return std::make_unique<StateHolder<QString>>(); }, {}, ProviderLife::whileWatched};

// Every call the container posted so far, and those they post: one turn of the event loop.
void nextTurn()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

class ProviderLifeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nextTurn();
        lifeEvents.clear();
    }
};

TEST_F(ProviderLifeTest, AHolderOfItsViewsGoesOnTheTurnAfterTheLastWatchAndStartsAfreshOnTheNextRead)
{
    ProviderContainer container;
    auto view = std::make_unique<QObject>();
    Subscription watch = container.listen(searchProvider, view.get(), [] {});
    container.read(searchProvider).setState(QStringLiteral("lab"));
    nextTurn();
    EXPECT_EQ(container.read(searchProvider).state(), QStringLiteral("lab")) << "watched, it stays";

    watch.cancel();
    EXPECT_EQ(container.read(searchProvider).state(), QStringLiteral("lab")) << "nothing goes before the turn ends";
    nextTurn();
    EXPECT_EQ(lifeEvents, (std::vector<std::string>{"create search", "dispose search"}));
    EXPECT_EQ(container.read(searchProvider).state(), QString());

    // What a one-off read made, nothing has watched yet: it stays. A family's members live as the
    // family says.
    container.read(draftProvider(1)).setState(QStringLiteral("kept"));
    Subscription draft = container.listen(draftProvider(2), nullptr, [] {});
    container.read(draftProvider(2)).setState(QStringLiteral("draft"));
    draft.cancel();
    nextTurn();
    EXPECT_EQ(container.read(draftProvider(1)).state(), QStringLiteral("kept"));
    EXPECT_EQ(container.read(draftProvider(2)).state(), QString());
}

// What keeps it: a watch whose context is still there (a view in its destructor body still is),
// or a dependent that is itself watched; a watch taken again before the turn (the next page is
// built before the last one goes) keeps it as it was.
TEST_F(ProviderLifeTest, AWatchOrAWatchedDependentKeepsItAndAWatchTakenAgainInTheSameTurnKeepsItsValue)
{
    ProviderContainer container;
    auto view = std::make_unique<QObject>();
    Subscription watch = container.listen(matchesProvider, view.get(), [] {});
    container.read(searchProvider).setState(QStringLiteral("lab"));
    EXPECT_EQ(container.read(matchesProvider), QStringLiteral("matches of lab"));
    nextTurn();
    EXPECT_EQ(container.read(searchProvider).state(), QStringLiteral("lab")) << "kept through its watched dependent";

    auto next = std::make_unique<QObject>();
    Subscription held = container.hold(searchProvider, next.get());
    watch.cancel();
    view.reset();
    nextTurn();
    EXPECT_EQ(container.read(searchProvider).state(), QStringLiteral("lab")) << "the next view holds it";

    next.reset();   // its registration stays, with its context gone
    nextTurn();
    EXPECT_EQ(container.read(searchProvider).state(), QString()) << "a context that went watches nothing";
}

// The crash this guards against: a view's destructor wrote a holder, and a watch of the view (or of
// a child still there) ran inside the teardown. Now the view writes nothing; the holder goes on the
// next turn, and no watch of the view or its children runs, then or later.
TEST_F(ProviderLifeTest, AViewTornDownWithItsChildrensWatchesHearsNothingAndItsHolderStillGoes)
{
    ProviderContainer container;
    int heard = 0;
    auto page = std::make_unique<QWidget>();
    auto* child = new QWidget(page.get());
    std::vector<Subscription> watches;
    watches.push_back(container.listen(searchProvider, page.get(), [&] { ++heard; }));
    watches.push_back(container.listen(matchesProvider, child, [&] { ++heard; }));
    container.read(searchProvider).setState(QStringLiteral("lab"));
    EXPECT_EQ(container.read(matchesProvider), QStringLiteral("matches of lab"));
    heard = 0;

    page.reset();
    nextTurn();
    nextTurn();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(lifeEvents.back(), "dispose search");
    watches.clear();
    EXPECT_EQ(container.read(searchProvider).state(), QString());
}

TEST_F(ProviderLifeTest, AContainerGoneBeforeTheTurnIsLeftAloneByWhatItPosted)
{
    int written = 0;
    {
        ProviderContainer container;
        Subscription watch = container.listen(searchProvider, nullptr, [] {});
        container.read(searchProvider).setState(QStringLiteral("lab"));
        watch.cancel();
        container.afterTeardown([&](ProviderContainer&) { ++written; });
    }
    nextTurn();
    EXPECT_EQ(written, 0);

    ProviderContainer container;
    container.afterTeardown([&](ProviderContainer& scope) {
        ++written;
        scope.read(counterProvider).setState(7);
    });
    EXPECT_EQ(written, 0) << "not before the turn";
    nextTurn();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(container.read(counterProvider).state(), 7);
}

// A container being destroyed tells its listeners nothing, not even a change that a disposal hook
// makes to a holder not yet disposed: the listener would read a container being destroyed.
TEST_F(ProviderLifeTest, AContainersOwnTeardownReachesNoListenerThroughAHooksWrite)
{
    int heard = 0;
    Subscription watch;
    {
        ProviderContainer container;
        container.read(resettingProvider);
        watch = container.listen(counterProvider, nullptr, [&] { ++heard; });
        container.read(counterProvider).setState(3);
        ASSERT_EQ(heard, 1);
    }
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tolvane
