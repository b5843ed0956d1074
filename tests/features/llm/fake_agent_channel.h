#pragma once

// A channel to a started fake node agent, handed to the services under test.

#include "testing/fake_services/fake_agent_channel.h"
#include "core/grpc/grpc_channel.h"
#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <memory>

namespace tolvane {

class FakeAgentChannel : public ChannelProvider {
public:
    // `server` must be started.
    void connectTo(const test::FakeNodeAgentServer& server)
    {
        channel_ = test::channelTo(server);
    }
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel_; }

private:
    std::shared_ptr<GrpcChannel> channel_;
};

} // namespace tolvane
