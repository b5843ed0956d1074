#pragma once

// A fake node agent with the scripted analysis worker, a plug-in channel manager that sees the
// analysis worker (type 20) running, and a container whose routing scope the test changes.

#include "features/analysis_console/state/analysis_client_providers.h"
#include "features/analysis_assets/state/supported_languages_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "tests/core/connection/plugin/plugin_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

namespace pm = brivanta::client::plugins::management;

struct AnalysisWorkerAgent {
    AnalysisWorkerAgent()
    {
        worker.addTo(server);
        services.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }

    FakeAnalysisWorker worker;
    FakeNodeAgentServices services;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    FakePluginClients clients{channels};
    PluginGrpcService plugins{channels, clients};
};

inline CapabilityRoutingScope analysisScopeOf(const char* space)
{
    return CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QString::fromLatin1(space), 3};
}

class AnalysisConsoleFixture : public ::testing::Test {
protected:
    AnalysisConsoleFixture()
    {
        pm::ListInstalledPluginsResponse reply;
        auto* plugin = reply.add_plugins();
        plugin->mutable_info()->set_plugin_id("analysis-local");
        plugin->mutable_info()->set_name("文本分析");
        plugin->mutable_info()->set_worker_type(brivanta::client::common::WORKER_TYPE_ANALYSIS);
        plugin->set_run_status(pm::WORKER_STATUS_RUNNING);
        agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(reply));
        agent.services.pluginStatus.WatchPluginStatusScripts.setFallback(
            StreamScript<pm::PluginStatusEvent>().stayOpen());
        testing::waitForTask(manager.initialize());
    }

    ~AnalysisConsoleFixture() override
    {
        container.reset();
        QCoreApplication::processEvents();
        drainCalls(agent.server, agent.channels.channel);
    }

    void changeScope(std::optional<CapabilityRoutingScope> scope)
    {
        routing = std::move(scope);
        container->invalidate(capabilityRoutingScopeProvider);
    }

    // The calls of one method the fake received, in order.
    std::vector<RecordedCall> callsOf(const std::string& method) const
    {
        std::vector<RecordedCall> matching;
        for (const RecordedCall& call : agent.server.calls()) {
            if (call.method == method)
                matching.push_back(call);
        }
        return matching;
    }

    AnalysisWorkerAgent agent;
    PluginChannelManager manager{agent.plugins, agent.channels};
    std::optional<CapabilityRoutingScope> routing = analysisScopeOf("space-a");
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        pluginChannelManagerProvider.overrideWithValue(&manager),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
        analysisDictionaryClientProvider.overrideWith([this](Ref&) {
            return std::make_shared<const AnalysisDictionaryFacadeServiceClient>(agent.channels);
        }),
        managerGrpcServiceProvider.overrideWithValue(&agent.plugins),
        pluginSessionProvider.overrideWithValue(offlineSession())});

    // Answers "not connected" at once, so a page's badge shows the installed record's status.
    static PluginSession offlineSession()
    {
        return {[] { return false; }, [] { return false; }, [] { return QString(); }, [] { return std::int64_t(0); }};
    }
};

} // namespace tolvane::test
