/*
 * Runs the real plug-in state holders against a fake node agent, so tests exercise the path from a
 * notifier through the gRPC service to a scripted reply and back. The holders live in a provider
 * container whose overrides point at the fixture's service, connector and steered session. A test
 * queues replies or changes session flags first, then reads a holder and pumps the event loop
 * until it settles. Queued replies go before the fallbacks set in the constructor. The container
 * must be gone before the objects its overrides point to.
 */
#pragma once

// The plug-in holders over the fake node agent's plug-in fakes, with a session the test steers.

#include "tests/core/connection/plugin/plugin_fixture.h"

#include "features/plugins/state/plugin_providers.h"

#include "core/connection/recovery/connection_providers.h"

#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {

namespace common = brivanta::client::common;
using test::StreamScript;
using test::UnaryReply;

struct SteeredSession {
    bool connected = true;
    bool loggedIn = true;
    QString userId = QStringLiteral("user-1");
    std::int64_t nowMicros = 1'700'000'000'000'000;

    PluginSession session()
    {
        // The callbacks capture this object and read its fields when called, so a test can change
        // a field at any time. The object must therefore stay in place for as long as the session
        // is used. Signed out, the user id is empty whatever the field holds.
        return {[this] { return connected; }, [this] { return loggedIn; },
            [this] { return loggedIn ? userId : QString(); }, [this] { return nowMicros; }};
    }
};

inline pm::InstalledPluginInfo installedInfo(const std::string& id, WorkerType type,
    pm::WorkerStatus status = pm::WORKER_STATUS_STOPPED)
{
    pm::InstalledPluginInfo plugin;
    plugin.mutable_info()->set_plugin_id(id);
    plugin.mutable_info()->set_name(id + " plug-in");
    plugin.mutable_info()->set_worker_type(type);
    plugin.mutable_info()->set_version("1.0.0");
    plugin.set_run_status(status);
    return plugin;
}

inline pm::ListInstalledPluginsResponse installedList(std::vector<pm::InstalledPluginInfo> plugins)
{
    pm::ListInstalledPluginsResponse reply;
    for (auto& plugin : plugins) {
        *reply.add_plugins() = std::move(plugin);
    }
    return reply;
}

// The default version is newer than the 1.0.0 of the installed entries, so the same id in both
// lists looks like an available update.
inline MarketPlugin marketEntry(const QString& id, WorkerType type, const QString& version = QStringLiteral("2.0.0"))
{
    MarketPlugin entry;
    entry.info.pluginId = id;
    entry.info.name = id + QStringLiteral(" plug-in");
    entry.info.workerType = type;
    entry.info.version = version;
    return entry;
}

class PluginStateFixture : public ::testing::Test {
protected:
    PluginStateFixture()
    {
        // Unless a test scripts otherwise: a status stream that stays open and an ASR and a TTS
        // plug-in installed.
        agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(StreamScript<pm::PluginStatusEvent>().stayOpen());
        agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(
                {installedInfo("asr", common::WORKER_TYPE_ASR), installedInfo("tts", common::WORKER_TYPE_TTS)})));
        reportConnection(NodeAgentConnectionStatus::connected);
    }

    // The app's connection to the local service, as its connector reports it.
    void reportConnection(NodeAgentConnectionStatus status)
    {
        // Reading the provider first creates the holder that listens to the connector. A signal is
        // not stored, so one emitted before that would be lost.
        container->read(connectionStatusProvider);
        emit connector.connectionStatusChanged(status);
    }

    ~PluginStateFixture() override
    {
        // The holders go first, ending the calls they own, and then the remaining calls are
        // drained while the server and channel still exist.
        container.reset();
        test::drainCalls(agent.server, agent.channels.channel);
    }

    InstalledPluginsNotifier& loadedList()
    {
        auto& installed = container->read(installedPluginsProvider);
        // A failed load also ends the wait, so callers that need a list must check for a value
        // themselves.
        EXPECT_TRUE(test::pumpUntil([&] { return !installed.state().isLoading(); }));
        return installed;
    }

    PluginOperationNotifier& operations()
    {
        // Operations look up worker types in the installed list, so it is loaded before the
        // notifier is handed out.
        loadedList();
        return container->read(pluginOperationProvider);
    }

    std::size_t listLoads() const { return agent.services.pluginPreparation.ListInstalledPluginsRequests.size(); }

    // The order of these members matters: each is built from those above it, and destruction runs
    // in reverse.
    test::FakeAgentChannel agent;
    FakePluginClients clients{agent.channels};
    PluginGrpcService service{agent.channels, clients};
    SteeredSession steered;
    NodeAgentConnector connector;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        managerGrpcServiceProvider.overrideWithValue(&service),
        pluginSessionProvider.overrideWithValue(steered.session()), nodeAgentConnectorProvider.overrideWithValue(&connector)});
};

} // namespace tolvane
