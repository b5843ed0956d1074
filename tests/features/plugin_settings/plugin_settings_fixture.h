/*
 * Sets up what a plug-in settings test needs: a started fake agent, a channel manager that has
 * read its plug-in list, and a provider container wired to both. Replies scripted on the fake
 * services reach the code under test through the channel and the manager's gRPC clients. What a
 * test builds takes its dependencies from `container`, where overrides put the fixture's own
 * objects behind the providers. A test scripts a worker's reply first and then triggers the call.
 * Teardown starts with the container, because its overrides point into the fixture.
 */
#pragma once

// A fake node agent with the speech and vision plug-in workers, a plug-in channel manager that
// sees workers 40 to 46 running, and a container whose channel values follow that manager and
// whose routing scope the test changes (`changeScope`).

#include "features/plugin_settings/state/frame/plugin_channel_providers.h"
#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"
#include "features/plugin_settings/tts/audio_player.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_plugin_workers/fake_plugin_workers.h"
#include "testing/fake_plugin_workers/fake_vision_workers.h"
#include "testing/fake_plugins/fake_hardware_monitoring_service.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "tests/core/connection/plugin/plugin_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane::test {

namespace pm = brivanta::client::plugins::management;

// Member order matters here: `clients` takes `channels` by reference and `plugins` takes both, so
// they are declared in that order and destroyed in the reverse one. The server comes after the
// services registered with it, so it is destroyed before them.
struct PluginWorkersAgent {
    PluginWorkersAgent()
    {
        // A gRPC server takes its services when it is built, so they are added before `start()`;
        // the channel is made last, from the started server.
        workers.addTo(server);
        vision.addTo(server);
        server.addService(&hardware);
        services.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }

    FakePluginWorkers workers;
    FakeVisionWorkers vision;
    FakeHardwareMonitoringService hardware;
    FakeNodeAgentServices services;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    FakePluginClients clients{channels};
    PluginGrpcService plugins{channels, clients};
};

// The display name is derived from the id: "asr" becomes "asr plug-in".
inline pm::InstalledPluginInfo runningWorker(const char* id, brivanta::client::common::WorkerType type)
{
    pm::InstalledPluginInfo plugin;
    plugin.mutable_info()->set_plugin_id(id);
    plugin.mutable_info()->set_name(std::string(id) + " plug-in");
    plugin.mutable_info()->set_worker_type(type);
    plugin.set_run_status(pm::WORKER_STATUS_RUNNING);
    return plugin;
}

// Two scopes made here differ in the space alone, so a test that changes scope changes nothing
// else. The space must be Latin-1 text.
inline CapabilityRoutingScope scopeOf(const char* space)
{
    return CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QString::fromLatin1(space), 3};
}

class PluginSettingsFixture : public ::testing::Test {
protected:
    PluginSettingsFixture()
    {
        namespace common = brivanta::client::common;
        pm::ListInstalledPluginsResponse reply;
        for (auto [id, type] : std::vector<std::pair<const char*, common::WorkerType>>{{"asr", common::WORKER_TYPE_ASR},
                 {"tts", common::WORKER_TYPE_TTS}, {"text-embedding", common::WORKER_TYPE_TEXT_EMBEDDING},
                 {"image-embedding", common::WORKER_TYPE_IMAGE_EMBEDDING},
                 {"translation", common::WORKER_TYPE_TRANSLATION}, {"diarization", common::WORKER_TYPE_DIARIZATION},
                 {"rerank", common::WORKER_TYPE_RERANK}}) {
            *reply.add_plugins() = runningWorker(id, type);
        }
        // Both fallbacks must be set before `initialize()`, which starts the manager's work
        // against these services. The status stream stays open and sends no event, so the run
        // status comes from the list above.
        agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(reply));
        agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(
            StreamScript<pm::PluginStatusEvent>().stayOpen());
        // Waiting here lets a test body begin with an initialized manager.
        testing::waitForTask(manager.initialize());
    }

    // The container goes first, while the manager, connector and agent that its overrides point to
    // still exist. Events queued by that teardown are then delivered, and after that the calls on
    // the server are drained.
    ~PluginSettingsFixture() override
    {
        container.reset();
        QCoreApplication::processEvents();
        drainCalls(agent.server, agent.channels.channel);
    }

    // The override reads `routing` when the provider is built, so the new value is stored first
    // and the invalidation then makes the provider read it.
    void changeScope(const char* space)
    {
        routing = scopeOf(space);
        container->invalidate(capabilityRoutingScopeProvider);
    }

    // Answers "not connected" at once, so the header badge shows the installed record's status.
    static PluginSession offlineSession()
    {
        return {[] { return false; }, [] { return false; }, [] { return QString(); }, [] { return std::int64_t(0); }};
    }

    // The app's connection to the local service, as its connector reports it.
    void reportConnection(NodeAgentConnectionStatus status)
    {
        // Qt does not replay a signal to later listeners, so the provider is read first, which
        // builds it before the status is emitted.
        container->read(connectionStatusProvider);
        emit connector.connectionStatusChanged(status);
    }

    // Declared first because `manager` takes references into it; `container` comes last, since its
    // overrides refer to the members above.
    PluginWorkersAgent agent;
    NodeAgentConnector connector;
    PluginChannelManager manager{agent.plugins, agent.channels};
    std::optional<CapabilityRoutingScope> routing = scopeOf("space-a");
    // Read when its provider is built, so a test that needs its own factory assigns it before
    // that.
    AudioPlayerFactory playerFactory;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        pluginChannelManagerProvider.overrideWithValue(&manager),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
        managerGrpcServiceProvider.overrideWithValue(&agent.plugins),
        pluginSessionProvider.overrideWithValue(offlineSession()), nodeAgentConnectorProvider.overrideWithValue(&connector),
        audioPlayerFactoryProvider.overrideWith([this](Ref&) { return playerFactory; })});
};

} // namespace tolvane::test
