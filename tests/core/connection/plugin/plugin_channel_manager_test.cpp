/*
 * Follows the plugin channel manager from its first snapshot through status events, suspension and
 * a lost stream. The manager lists the installed plugins, then watches a stream of status changes,
 * and derives from both a status per plugin and a channel per worker type. The tests queue
 * snapshots and stream scripts before initialize(), record each channel that is handed out or
 * withdrawn, and use a fake clock for the retry delay.
 */
#include "plugin_fixture.h"

#include "core/connection/plugin/plugin_channel_manager.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"

namespace tolvane {
namespace {

using test::StreamScript;
using test::UnaryReply;
using namespace brivanta::client::common;
using Status = PluginClientStatus;

pm::InstalledPluginInfo installed(const char* id, WorkerType type, pm::WorkerStatus status)
{
    pm::InstalledPluginInfo plugin;
    plugin.mutable_info()->set_plugin_id(id);
    plugin.mutable_info()->set_worker_type(type);
    plugin.set_run_status(status);
    return plugin;
}

// An event names only the worker type and no plugin, so the manager has to find the plugin through
// its snapshot.
pm::PluginStatusEvent event(WorkerType type, pm::WorkerStatus status)
{
    pm::PluginStatusEvent e;
    e.set_worker_type(type);
    e.set_current_status(status);
    return e;
}

class PluginChannels : public PluginFixture {
protected:
    // Queues the answer to one listing. A test that expects the stream to be reopened needs a
    // second one.
    void snapshot(std::vector<pm::InstalledPluginInfo> plugins)
    {
        pm::ListInstalledPluginsResponse reply;
        for (auto& plugin : plugins) {
            *reply.add_plugins() = plugin;
        }
        agent.services.pluginPreparation.ListInstalledPluginsReplies.push(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(reply));
    }
    // Has to be called before initialize(), or the first channel would be missed. A withdrawn
    // channel is recorded as null.
    void listen(WorkerType type)
    {
        QObject::connect(manager.channelStream(type), &PluginChannelStream::channelChanged,
            [this](std::shared_ptr<GrpcChannel> channel) { received.push_back(channel); });
    }

    // Declared before the manager, so the fake clock is in place when the manager is built and
    // outlives it.
    ScopedFakeClock clock;
    PluginChannelManager manager{service, agent.channels};
    std::vector<std::shared_ptr<GrpcChannel>> received;
};

TEST_F(PluginChannels, HandsOutTheChannelOnlyWhileTheWorkerRuns)
{
    // Holds the events back until the state that comes from the snapshot alone has been checked.
    auto gate = std::make_shared<test::ReplyGate>();
    snapshot({installed("tts-plugin", WORKER_TYPE_TTS, pm::WORKER_STATUS_RUNNING)});
    agent.services.pluginStatus.WatchPluginStatusScripts.push(StreamScript<pm::PluginStatusEvent>()
            .waitFor(gate)
            .message(event(WORKER_TYPE_TTS, pm::WORKER_STATUS_STARTING))
            .message(event(WORKER_TYPE_TTS, pm::WORKER_STATUS_STOPPING))
            .message(event(WORKER_TYPE_ASR, pm::WORKER_STATUS_SILENT))
            .stayOpen());
    listen(WORKER_TYPE_TTS);

    testing::waitForTask(manager.initialize());
    // The connector's own channel is handed out; no separate one is opened for the worker.
    EXPECT_EQ(manager.channelFor(WORKER_TYPE_TTS), agent.channels.channel);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], agent.channels.channel);

    gate->open();
    // The ASR event is the last in the script, so a second entry means that both TTS events have
    // been handled as well.
    ASSERT_TRUE(test::pumpUntil([&] { return manager.allStatus().size() == 2; }));
    // STARTING and STOPPING derive the same status: one withdrawal only.
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], nullptr);
    EXPECT_EQ(manager.channelFor(WORKER_TYPE_TTS), nullptr);
    // The TTS entry keeps the plugin id from the snapshot. No ASR plugin was listed, so that entry
    // goes under the name of its worker type.
    const PluginStatusMap expected{{QStringLiteral("tts-plugin"), Status::connecting},
        {QStringLiteral("WORKER_TYPE_ASR"), Status::disconnected}};
    EXPECT_EQ(manager.allStatus(), expected);
    const auto watch = agent.services.pluginStatus.WatchPluginStatusRequests.last();
    // The watch asks for as many types as the enum has values, so the expectation grows with the
    // enum.
    EXPECT_EQ(watch->worker_type_size(), WorkerType_descriptor()->value_count());
}

TEST_F(PluginChannels, SuspendWithdrawsEveryChannel)
{
    snapshot({installed("tts-plugin", WORKER_TYPE_TTS, pm::WORKER_STATUS_RUNNING)});
    // The stream stays open, so the withdrawal seen below comes from suspend() and not from a lost
    // stream.
    agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(StreamScript<pm::PluginStatusEvent>().stayOpen());
    listen(WORKER_TYPE_TTS);
    testing::waitForTask(manager.initialize());
    testing::waitForTask(manager.suspend());
    EXPECT_EQ(received.back(), nullptr);
    EXPECT_TRUE(manager.allStatus().isEmpty());
    EXPECT_EQ(manager.channelFor(WORKER_TYPE_TTS), nullptr);
}

TEST_F(PluginChannels, AnEndedStreamIsReopenedAfterOneSecondWithAFreshSnapshot)
{
    // Used in this order: an empty list for the start, then one with a failed ASR plugin for the
    // reopening.
    snapshot({});
    snapshot({installed("asr", WORKER_TYPE_ASR, pm::WORKER_STATUS_ERROR)});
    // A script without steps ends the first stream at once; the fallback keeps the second one
    // open.
    agent.services.pluginStatus.WatchPluginStatusScripts.push(StreamScript<pm::PluginStatusEvent>());
    agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(StreamScript<pm::PluginStatusEvent>().stayOpen());
    testing::waitForTask(manager.initialize());
    // The retry timer must exist before the clock is moved, or the 999 ms would pass without
    // counting towards it. At 999 ms there is still one listing, and the next millisecond
    // completes the second.
    ASSERT_TRUE(test::pumpUntil([&] { return clock.pendingTimerCount() == 1; }));
    clock.advance(999);
    EXPECT_EQ(agent.services.pluginPreparation.ListInstalledPluginsRequests.size(), 1u);
    clock.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return agent.services.pluginStatus.WatchPluginStatusRequests.size() == 2; }));
    EXPECT_EQ(agent.services.pluginPreparation.ListInstalledPluginsRequests.size(), 2u);
    EXPECT_EQ(manager.allStatus(), (PluginStatusMap{{QStringLiteral("asr"), Status::error}}));
}

TEST_F(PluginChannels, ARunningWorkerWithoutConnectorChannelIsNotConnected)
{
    snapshot({installed("tts-plugin", WORKER_TYPE_TTS, pm::WORKER_STATUS_RUNNING)});
    agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(StreamScript<pm::PluginStatusEvent>().stayOpen());
    testing::waitForTask(manager.initialize());
    // The connector loses its channel after the worker was reported as running. The manager must
    // look at the present channel, not at one remembered from initialize().
    agent.channels.channel.reset();
    EXPECT_EQ(manager.channelFor(WORKER_TYPE_TTS), nullptr);
}

TEST(PluginClientStatusOf, MapsEveryWorkerStatus)
{
    // Only a running worker counts as connected. Starting and stopping both give connecting, an
    // error stays an error, and the other six give disconnected.
    const std::vector<std::pair<pm::WorkerStatus, Status>> cases{{pm::WORKER_STATUS_UNSPECIFIED, Status::disconnected},
        {pm::WORKER_STATUS_STARTING, Status::connecting}, {pm::WORKER_STATUS_RUNNING, Status::connected},
        {pm::WORKER_STATUS_STOPPING, Status::connecting}, {pm::WORKER_STATUS_STOPPED, Status::disconnected},
        {pm::WORKER_STATUS_ERROR, Status::error}, {pm::WORKER_STATUS_UNREACHABLE, Status::disconnected},
        {pm::WORKER_STATUS_NOT_INSTALLED, Status::disconnected}, {pm::WORKER_STATUS_DISCONNECTED, Status::disconnected},
        {pm::WORKER_STATUS_SILENT, Status::disconnected}};
    for (const auto& [worker, client] : cases) {
        EXPECT_EQ(pluginClientStatusOf(worker), client) << worker;
    }
}

} // namespace
} // namespace tolvane
