/*
 * Drives the watchers of background runs with signals made by the test. A provider scope over the
 * fixture's container replaces the signal stream, so each run that is opened gets noted and is fed
 * from a controller the test holds. One run is then followed to its end, and a watch is seen to
 * start when the current thread changes.
 */
#include "sidebar_fixture.h"

#include "features/sidebar/state/background_run_watchers.h"

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_providers.h"

#include <map>

namespace tolvane {
namespace {

using test::userThread;

// Background runs of other threads are watched until they end; the current thread's is not.
class BackgroundRunWatchersTest : public SidebarTest {
protected:
    RunSignalStream scripted()
    {
        return [this](const QString& runId) {
            opened.push_back(runId);
            // Indexing the map creates the controller on first use, so a run can be watched before
            // the test names it.
            return streams[runId].stream();
        };
    }

    std::map<QString, EventStreamController<RunWatchSignal>> streams;
    std::vector<QString> opened;
    // Declared last because its override reads the two members above, which have to outlive it.
    ProviderContainer scope{container, {runSignalStreamProvider.overrideWithValue(scripted())}};
};

TEST_F(BackgroundRunWatchersTest, AnEndedRunLeavesTheRegistryAndReloadsItsProjectsTasks)
{
    store.add(userThread("t1", "p1"));
    store.add(userThread("t2", "p1"));
    loadProjects({listedProject("p1")});
    ASSERT_EQ(currentThreadId(), QStringLiteral("t1"));
    BackgroundRunRegistry& registry = scope.read(backgroundRunRegistryProvider);
    registry.track({QStringLiteral("p1"), QStringLiteral("t1"), QStringLiteral("r1")});
    registry.track({QStringLiteral("p1"), QStringLiteral("t2"), QStringLiteral("r2")});

    BackgroundRunWatchers watchers(scope);
    EXPECT_EQ(watchers.watchedThreads(), std::vector<QString>{QStringLiteral("t2")});
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("r2")});

    // Taken before the signal; the later check asks only that the revision has changed, not by how
    // much.
    const auto revision = scope.read(threadViewsRevisionProvider).state().of(QStringLiteral("p1"));
    RunWatchSignal ended;
    ended.terminal = true;
    streams[QStringLiteral("r2")].add(ended);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watchers.watchedThreads().empty(); }));
    EXPECT_FALSE(registry.state().contains(QStringLiteral("t2")));
    EXPECT_TRUE(registry.state().contains(QStringLiteral("t1")));
    EXPECT_NE(scope.read(threadViewsRevisionProvider).state().of(QStringLiteral("p1")), revision);

    // Leaving the thread hands its run to the sidebar's watchers.
    current().setProject(currentProject().copyWith({.threadId = QStringLiteral("t2")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watchers.watchedThreads() == std::vector<QString>{QStringLiteral("t1")}; }));
}

} // namespace
} // namespace tolvane
