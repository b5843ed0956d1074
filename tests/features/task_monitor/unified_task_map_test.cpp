// The live task map in fake time: coalescing, the bound of the buffer, resynchronisation, refresh,
// clearing finished tasks, reconnect delays and a change of space.

#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"

#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

#include "task_monitor_fixtures.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::eventOf;
using test::record;

// Stands in for the active space. The fixture's override watches it, so setting its state in a
// test has the effect of the user changing space.
const NotifierProvider<StateHolder<QString>> testSpaceProvider{"testSpaceProvider",
    [](Ref&) { return std::make_unique<StateHolder<QString>>(QStringLiteral("space-a")); }};

// Wires the real map to scripted events, a fake clock and a fixed random number, so that time
// passes and events arrive only when a test says so.
class UnifiedTaskMapTest : public ::testing::Test {
protected:
    // Reading the provider once creates the map and its subscription. Most tests send an event as
    // their first step and need a stream to be there already.
    void SetUp() override { map(); }
    UnifiedTaskMapNotifier& map() { return scope.read(unifiedTaskMapProvider); }
    void flush() { clock.advance(UnifiedTaskMapNotifier::kFlushMs); }
    // Gives the ids in the order of the map, which several tests compare. The cast is needed
    // because reading a provider is not a const operation.
    QStringList ids() const
    {
        QStringList result;
        for (const TaskSnapshotInfo& task : const_cast<ProviderContainer&>(scope).read(unifiedTaskMapProvider).state().values())
            result.append(task.id);
        return result;
    }

    // Members are destroyed in reverse order. The container comes last so that it goes first,
    // while the clock, the events and the service it refers to still exist.
    ScopedFakeClock clock;
    test::ScriptedTaskEvents events;
    test::SettableChannelProvider noChannel;
    UnifiedTaskGrpcService service{noChannel};
    // With 0.5 as the random number the jitter is always 15 percent of the base, which makes the
    // reconnect delays exact: 60 s becomes 69 s.
    ProviderContainer scope{{
        taskEventSubscriberProvider.overrideWithValue(events.subscriber()),
        unifiedTaskServiceProvider.overrideWithValue(&service),
        taskMapRandomProvider.overrideWithValue([] { return 0.5; }),
        activeSpaceIdProvider.overrideWith([](Ref& ref) { return ref.watch(testSpaceProvider); }),
    }};
};

// The flush timer starts with the first event and later ones do not push it back. Otherwise a
// steady stream of events would keep the map from ever being published.
TEST_F(UnifiedTaskMapTest, AThousandEventsWithinFiftyMillisecondsPublishOnce)
{
    int published = 0;
    QObject::connect(&map(), &NotifierBase::changed, &map(), [&published] { ++published; });
    ASSERT_EQ(events.subscriptions.size(), 1u);
    EXPECT_EQ(events.last().spaceId, QStringLiteral("space-a"));
    // Every twentieth event moves the clock by 1 ms, so the thousand take 50 ms. The 49 ms after
    // the loop reach 99 ms, one short of the flush. Ten ids take turns, and the last event, 999,
    // belongs to t9.
    for (int i = 0; i < 1000; ++i) {
        events.send(eventOf(record(QStringLiteral("t%1").arg(i % 10), MonitorTaskStatus::processing, TaskCategory::other, i)));
        if (i % 20 == 19)
            clock.advance(1);
    }
    EXPECT_EQ(published, 0);
    clock.advance(49);
    EXPECT_EQ(published, 0);
    clock.advance(1);  // 100 ms after the first event
    EXPECT_EQ(published, 1);
    ASSERT_EQ(map().state().size(), 10);
    EXPECT_EQ(map().state().find(QStringLiteral("t9"))->progress, 999);

    // A later update keeps its place; an event without a task starts nothing.
    events.send(eventOf(record(QStringLiteral("t0"), MonitorTaskStatus::completed)));
    // This one has a detail but no task, so there is nothing to store. Together with t0 it leads
    // to one publication, the second in all.
    events.send(TaskEventInfo{TaskEventType::progress, std::nullopt, LanTransferDetail{}});
    flush();
    EXPECT_EQ(published, 2);
    EXPECT_EQ(ids().first(), QStringLiteral("t0"));
    EXPECT_EQ(map().state().values().first().status, MonitorTaskStatus::completed);
    events.send(TaskEventInfo{TaskEventType::snapshot, std::nullopt, std::nullopt});
    // No timer at all is pending, so an event without a task does not even schedule an empty
    // flush.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

// The detail comes from the event or else from the snapshot inside it. It is not carried over from
// the record already in the map, which is why the second event leaves none.
TEST_F(UnifiedTaskMapTest, ADetailReplacesTheLastOneAndALaterEventWithoutOneKeepsTheSnapshots)
{
    events.send(eventOf(record(QStringLiteral("lan"), MonitorTaskStatus::processing, TaskCategory::lanDownload),
                        LanTransferDetail{10, QStringLiteral("peer"), {}, {}, {}, {}, 0, 0}));
    flush();
    EXPECT_NE(map().state().find(QStringLiteral("lan"))->lanDetail(), nullptr);
    events.send(eventOf(record(QStringLiteral("lan"), MonitorTaskStatus::processing, TaskCategory::lanDownload)));
    flush();
    EXPECT_FALSE(map().state().find(QStringLiteral("lan"))->detail.has_value());
}

// Two limits apply: the buffer is cut while events are still arriving, and the published map is
// held to 500 like the display window.
TEST_F(UnifiedTaskMapTest, TheBufferIsCutAboveTwelveHundredFavouringTheMostRecent)
{
    for (int i = 0; i < 1300; ++i)
        events.send(eventOf(record(QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')))));
    // If the cut comes with the 1201st event, 99 more follow it, so a count of at most 600 means
    // that the cut left about 500.
    EXPECT_LE(map().pendingCount(), 600);
    flush();
    EXPECT_EQ(map().state().size(), 500);
    EXPECT_TRUE(map().state().contains(QStringLiteral("t1299")));
    EXPECT_FALSE(map().state().contains(QStringLiteral("t0000")));
}

// The resync acts at once and not with the next flush. Its own task is ignored, and the old stream
// is closed: two subscriptions were made but one is open.
TEST_F(UnifiedTaskMapTest, ResyncEmptiesTheMapAndSubscribesAgainAtOnce)
{
    events.send(eventOf(record(QStringLiteral("a"))));
    flush();
    events.send(eventOf(record(QStringLiteral("b"))));
    events.send(TaskEventInfo{TaskEventType::resyncRequired, record(QStringLiteral("ignored")), std::nullopt});
    EXPECT_TRUE(map().state().isEmpty());
    EXPECT_EQ(events.subscriptions.size(), 2u);
    EXPECT_EQ(events.openCount(), 1);
    flush();
    EXPECT_TRUE(map().state().isEmpty());  // the buffered "b" went with the resync
    events.send(eventOf(record(QStringLiteral("c"))));
    flush();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("c")});
}

TEST_F(UnifiedTaskMapTest, RefreshEmptiesAtOnceAndKeepsOnlyLaterArrivals)
{
    events.send(eventOf(record(QStringLiteral("a"))));
    flush();
    events.send(eventOf(record(QStringLiteral("b"))));
    // "b" is still in the buffer at this point. The refresh has to drop the buffer along with the
    // map, or the next flush would bring "b" back.
    map().refresh();
    EXPECT_TRUE(map().state().isEmpty());
    EXPECT_EQ(events.openCount(), 1);
    events.send(eventOf(record(QStringLiteral("c"))));
    flush();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("c")});
}

// After a refresh or a resync the map awaits the stream's tasks: until the first of them are in
// it, however long the stream stays silent, or until the stream ends or cannot open.
TEST_F(UnifiedTaskMapTest, AnEmptiedMapAwaitsTheStreamsFirstTasksOrItsEnd)
{
    // In each row "empty" clears the map and "answer" is what should end the waiting. The
    // functions capture by reference and run in the loop, so they act on the stream open at that
    // time.
    const struct {
        const char* how;
        std::function<void()> empty;
        std::function<void()> answer;
    } cases[] = {
        {"a refresh, then tasks", [&] { map().refresh(); },
            [&] { events.send(eventOf(record(QStringLiteral("b")))); flush(); }},
        {"a resync, then tasks", [&] { events.send(TaskEventInfo{TaskEventType::resyncRequired, record(QStringLiteral("x")), std::nullopt}); },
            [&] { events.send(eventOf(record(QStringLiteral("b")))); flush(); }},
        {"a refresh, then the stream's end", [&] { map().refresh(); },
            [&] { events.end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")); }},
        {"a refresh that cannot open", [&] { events.failToOpen = true; map().refresh(); }, [] {}},
    };
    for (const auto& how : cases) {
        SCOPED_TRACE(how.how);
        // Each round starts from an open stream and a filled map, because the round before may
        // have ended its stream.
        events.failToOpen = false;
        map().refresh();
        events.send(eventOf(record(QStringLiteral("a"))));
        flush();
        ASSERT_FALSE(map().awaitingSnapshot());
        how.empty();
        // Read after "empty" has run, since the last row makes the stream fail inside that step.
        // In that row the waiting is over at once, as no tasks can come.
        const bool opened = !events.failToOpen;
        EXPECT_EQ(map().awaitingSnapshot(), opened);
        if (opened) {
            flush();
            EXPECT_TRUE(map().awaitingSnapshot()) << "a silent stream is still awaited";
        }
        how.answer();
        EXPECT_FALSE(map().awaitingSnapshot());
    }
}

// Clearing hides the tasks finished at that moment and remembers them. Paused tasks are not
// finished and stay.
TEST_F(UnifiedTaskMapTest, ClearTerminalHidesFinishedTasksUntilTheyRunAgain)
{
    events.send(eventOf(record(QStringLiteral("done"), MonitorTaskStatus::completed)));
    events.send(eventOf(record(QStringLiteral("paused"), MonitorTaskStatus::paused)));
    events.send(eventOf(record(QStringLiteral("run"))));
    flush();
    map().clearTerminal();
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("paused"), QStringLiteral("run")}));
    // A new subscription reports every task again: the cleared one stays out of the display.
    events.send(eventOf(record(QStringLiteral("done"), MonitorTaskStatus::completed)));
    flush();
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("paused"), QStringLiteral("run")}));
    // Retried, it is news again, and so is its next end.
    events.send(eventOf(record(QStringLiteral("done"))));
    flush();
    // The mark is lifted when the task runs again. It returns at the end of the map, as a new
    // entry, and its later failure is shown in that place.
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("paused"), QStringLiteral("run"), QStringLiteral("done")}));
    events.send(eventOf(record(QStringLiteral("done"), MonitorTaskStatus::failed)));
    flush();
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("paused"), QStringLiteral("run"), QStringLiteral("done")}));
}

// The delay grows with each failed attempt. Opening a stream does not reset it; an event arriving
// on it does.
TEST_F(UnifiedTaskMapTest, ReconnectDelaysGrowAndAnEventResetsThem)
{
    events.failToOpen = true;
    map().refresh();  // fails to open at once
    // r = 0.5: 3, 6, 12 + 1, 24 + 3, 48 + 7, then 60 + 9 for ever.
    const std::vector<qint64> delays{3, 6, 13, 27, 55, 69, 69, 69};
    for (qint64 seconds : delays) {
        // An assertion, because after one wrong delay the clock would be out of step for the rest
        // of the list.
        ASSERT_EQ(clock.nextDueInMs(), seconds * 1000);
        clock.advance(seconds * 1000);
    }
    // The refresh made the first failed attempt and each of the eight delays led to another, 9 in
    // all.
    EXPECT_EQ(map().reconnectAttempts(), int(delays.size()) + 1);
    events.failToOpen = false;
    clock.advance(69'000);
    ASSERT_EQ(events.openCount(), 1);
    events.end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    EXPECT_EQ(clock.nextDueInMs(), 69'000);  // no event came: still the long delay
    clock.advance(69'000);
    events.send(eventOf(record(QStringLiteral("a"))));
    events.end();  // the 30 s deadline
    EXPECT_EQ(map().reconnectAttempts(), 1);
    // The event also started the flush timer, which is due before the reconnect. Letting it fire
    // first leaves the reconnect as the next timer, at 3000 - 100 = 2900 ms.
    clock.advance(UnifiedTaskMapNotifier::kFlushMs);
    EXPECT_EQ(clock.nextDueInMs(), 3000 - UnifiedTaskMapNotifier::kFlushMs);
}

// The tasks of the old space must be gone as soon as the space changes, without waiting for a
// flush, and the lists derived from the map must follow.
TEST_F(UnifiedTaskMapTest, AChangeOfSpaceEmptiesTheMapAndSubscribesForTheNewSpace)
{
    events.send(eventOf(record(QStringLiteral("a"), MonitorTaskStatus::processing, TaskCategory::lanUpload)));
    flush();
    ASSERT_EQ(scope.read(activeTaskListProvider).size(), 1);
    scope.read(testSpaceProvider).setState(QStringLiteral("space-b"));
    EXPECT_TRUE(map().state().isEmpty());
    EXPECT_EQ(map().spaceId(), QStringLiteral("space-b"));
    EXPECT_EQ(events.last().spaceId, QStringLiteral("space-b"));
    // The stream of the old space is closed, so its events cannot reach the map of the new one.
    EXPECT_EQ(events.openCount(), 1);
    EXPECT_TRUE(scope.read(activeTaskListProvider).isEmpty());
    QCoreApplication::processEvents();
}

// The groups are compared by value. A new message and a new peer name leave them equal, so
// listeners hear nothing; progress from 10 to 20 is a change.
TEST_F(UnifiedTaskMapTest, ProjectionAndGroupViewsChangeOnlyWithWhatTheyShow)
{
    TaskSnapshotInfo lan = record(QStringLiteral("lan"), MonitorTaskStatus::processing, TaskCategory::lanDownload, 10);
    events.send(eventOf(lan, LanTransferDetail{1, QStringLiteral("p"), QStringLiteral("Alice"), {}, {}, {}, 0, 0}));
    flush();
    ASSERT_EQ(scope.read(taskMonitorLanGroupsProvider).size(), 1);
    int changes = 0;
    Subscription watch = scope.listen(taskMonitorLanGroupsProvider, nullptr, [&changes] { ++changes; });
    scope.read(taskMonitorLanGroupsProvider);
    lan.message = QStringLiteral("still going");
    events.send(eventOf(lan, LanTransferDetail{1, QStringLiteral("p"), QStringLiteral("Bob"), {}, {}, {}, 0, 0}));
    flush();
    // Read before the count is checked, so that a notification caused by recomputing the groups
    // would be included in it.
    scope.read(taskMonitorLanGroupsProvider);
    EXPECT_EQ(changes, 0);
    lan.progress = 20;
    events.send(eventOf(lan, LanTransferDetail{1, QStringLiteral("p"), QStringLiteral("Bob"), {}, {}, {}, 0, 0}));
    flush();
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(scope.read(taskMonitorLanGroupsProvider).first().progress, 20);
}

} // namespace
} // namespace tolvane
