// The installed list, its worker-type cache and the live run status from the one status stream.

#include "tests/features/plugins/state/plugin_state_fixture.h"

#include "testing/fake_clock/fake_clock.h"

namespace tolvane {
namespace {

using test::pumpUntil;

// The event type and the current status are set independently, so a test can make them disagree,
// such as a stopped event whose worker is still stopping.
pm::PluginStatusEvent event(WorkerType type, pm::PluginStatusEventType kind, pm::WorkerStatus current)
{
    pm::PluginStatusEvent e;
    e.set_worker_type(type);
    e.set_event_type(kind);
    e.set_current_status(current);
    return e;
}

class PluginStatusTest : public PluginStateFixture {
protected:
    // The holders and their timers go before the fake clock does.
    ~PluginStatusTest() override { container.reset(); }

    // A member of the derived class is destroyed before the base fixture's members, which is why
    // the container cannot be left to the base destructor here.
    ScopedFakeClock fakeClock;

    std::size_t watchOpens() const { return agent.services.pluginStatus.WatchPluginStatusRequests.size(); }
};

TEST_F(PluginStatusTest, FirstEventOfATypeAndEveryConnectedEventReloadTheList)
{
    // The list loads once on first read, then for the first ASR event, the connected event and the
    // first TTS event, which makes 4. The repeated ASR event adds nothing, or the count would be
    // 5.
    agent.services.pluginStatus.WatchPluginStatusScripts.push(
        StreamScript<pm::PluginStatusEvent>()
            .message(event(common::WORKER_TYPE_ASR, pm::PLUGIN_STATUS_EVENT_TYPE_STARTED, pm::WORKER_STATUS_STARTING))
            .message(event(common::WORKER_TYPE_ASR, pm::PLUGIN_STATUS_EVENT_TYPE_STARTED, pm::WORKER_STATUS_STARTING))
            .message(event(common::WORKER_TYPE_ASR, pm::PLUGIN_STATUS_EVENT_TYPE_CONNECTED, pm::WORKER_STATUS_RUNNING))
            .message(event(common::WORKER_TYPE_TTS, pm::PLUGIN_STATUS_EVENT_TYPE_STOPPED, pm::WORKER_STATUS_STOPPING))
            .stayOpen());
    auto& installed = container->read(installedPluginsProvider);
    auto& watcher = container->read(pluginStatusWatcherProvider);
    ASSERT_TRUE(pumpUntil([&] { return watcher.state().size() == 2 && listLoads() == 4; }))
        << "the first load, the first ASR event, the CONNECTED event and the first TTS event";
    // The load count goes up when a request arrives, so the last reply may still be on its way and
    // the list has to settle before it is read.
    ASSERT_TRUE(pumpUntil([&] { return installed.state().hasValue() && !installed.state().isLoading(); }));
    // The event type wins over the current status sent with it: connected with running gives
    // connected, and stopped with stopping gives stopped below.
    EXPECT_EQ(watcher.state().at(common::WORKER_TYPE_ASR), PluginRunStatus::connected);
    EXPECT_EQ(watcher.state().at(common::WORKER_TYPE_TTS), PluginRunStatus::stopped);
    // The list reply itself says that ASR is stopped, so this value can only come from the live
    // status.
    EXPECT_EQ(installed.state().value().at(0).status, PluginRunStatus::connected) << "the live status wins";
    // No event has arrived for VLM, so the caller's own status is returned unchanged.
    EXPECT_EQ(watcher.liveStatus(common::WORKER_TYPE_VLM, PluginRunStatus::error), PluginRunStatus::error);
    // The request names no worker type, which lets one stream carry the events of both ASR and
    // TTS.
    EXPECT_TRUE(agent.services.pluginStatus.WatchPluginStatusRequests.last()->worker_type().empty());
}

TEST_F(PluginStatusTest, ANormalEndReopensAfterASecondAndAnErrorEmptiesTheMap)
{
    agent.services.pluginStatus.WatchPluginStatusScripts.push(StreamScript<pm::PluginStatusEvent>().message(
        event(common::WORKER_TYPE_TTS, pm::PLUGIN_STATUS_EVENT_TYPE_CONNECTED, pm::WORKER_STATUS_RUNNING)));
    agent.services.pluginStatus.WatchPluginStatusScripts.push(
        StreamScript<pm::PluginStatusEvent>()
            .message(event(common::WORKER_TYPE_ASR, pm::PLUGIN_STATUS_EVENT_TYPE_CONNECTED, pm::WORKER_STATUS_RUNNING))
            .end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    auto& watcher = container->read(pluginStatusWatcherProvider);
    // After a normal end the live status stays in the map, and the one pending timer is the
    // scheduled reopening.
    ASSERT_TRUE(pumpUntil([&] { return !watcher.state().empty() && fakeClock.pendingTimerCount() == 1; }));
    EXPECT_EQ(watchOpens(), 1u);
    // Stops one millisecond short of the delay, so the single millisecond added next pins the
    // exact moment of reopening.
    fakeClock.advance(PluginStatusWatcher::kReopenDelayMs - 1);
    EXPECT_EQ(watchOpens(), 1u);
    fakeClock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return watchOpens() == 2u; }));
    ASSERT_TRUE(pumpUntil([&] { return watcher.state().empty(); })) << "the error clears every live status";
    EXPECT_FALSE(watcher.hasStream() && fakeClock.pendingTimerCount() > 0) << "no reopen after an error";
    fakeClock.advance(10'000);
    // Gives a call started during the advance a chance to reach the fake, so that the unchanged
    // count means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(watchOpens(), 2u);
}

TEST_F(PluginStatusTest, SignedOutTheWatcherHoldsNoStream)
{
    // Set before the watcher is first read, because reading it is what creates it.
    steered.loggedIn = false;
    auto& watcher = container->read(pluginStatusWatcherProvider);
    EXPECT_FALSE(watcher.hasStream());
    EXPECT_TRUE(watcher.state().empty());
}

TEST_F(PluginStatusTest, TheCacheKeepsTheLaterOfTwoEntriesWithOneId)
{
    // The constructor has not loaded the list yet, so this queued reply answers the first load in
    // place of the fallback.
    agent.services.pluginPreparation.ListInstalledPluginsReplies.push(UnaryReply<pm::ListInstalledPluginsResponse>::success(
        installedList({installedInfo("dup", common::WORKER_TYPE_ASR), installedInfo("dup", common::WORKER_TYPE_TTS)})));
    auto& installed = loadedList();
    EXPECT_EQ(installed.workerTypeOf("dup"), common::WORKER_TYPE_TTS);
    EXPECT_FALSE(installed.workerTypeOf("asr"));
    ASSERT_TRUE(installed.state().hasValue());
    // Duplicates collapse in the id lookup alone; the list still shows both entries.
    EXPECT_EQ(installed.state().value().size(), 2u);
}

TEST_F(PluginStatusTest, NotConnectedOrAFailedReplyIsTheListsError)
{
    steered.connected = false;
    auto& installed = loadedList();
    EXPECT_TRUE(installed.state().hasError());
    // The missing connection is noticed before any request is sent, so the error does not come
    // from the agent.
    EXPECT_EQ(listLoads(), 0u);

    steered.connected = true;
    pm::ListInstalledPluginsResponse failed;
    failed.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    // One failed reply is queued, so the first reload gets the error and the second falls back to
    // the normal list, which shows that an error does not stick.
    agent.services.pluginPreparation.ListInstalledPluginsReplies.push(
        UnaryReply<pm::ListInstalledPluginsResponse>::success(failed));
    testing::waitForTask(installed.reload());
    EXPECT_TRUE(installed.state().hasError());
    testing::waitForTask(installed.reload());
    EXPECT_TRUE(installed.state().hasValue());
}

} // namespace
} // namespace tolvane
