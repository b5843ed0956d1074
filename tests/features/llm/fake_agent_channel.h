#pragma once

// A channel to a started fake node agent, handed to the services under test.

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
        const auto& pki = server.pki();
        channel_ = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
    }
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel_; }

private:
    std::shared_ptr<GrpcChannel> channel_;
};

} // namespace tolvane
