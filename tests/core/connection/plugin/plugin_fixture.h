#pragma once

#include "core/connection/plugin/plugin_grpc_service.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {

// The connector's plug-in clients, on the fake agent's channel.
class FakePluginClients : public PluginManagementClients {
public:
    explicit FakePluginClients(const ChannelProvider& channels) : channels_(channels) {}
    NodeAgentServiceClient pluginManagementStatusClient() const override { return make("PluginManagementStatusService"); }
    NodeAgentServiceClient pluginManagementControlClient() const override { return make("PluginManagementControlService"); }
    NodeAgentServiceClient pluginManagementMarketClient() const override { return make("PluginManagementMarketService"); }

private:
    NodeAgentServiceClient make(const char* service) const
    {
        auto channel = channels_.currentChannel();
        if (!channel) {
            throw ChannelNotInitializedError();
        }
        return {channel, std::string("brivanta.client.plugins.management.") + service};
    }
    const ChannelProvider& channels_;
};

class PluginFixture : public ::testing::Test {
protected:
    test::FakeAgentChannel agent;
    FakePluginClients clients{agent.channels};
    PluginGrpcService service{agent.channels, clients};
};

} // namespace tolvane
