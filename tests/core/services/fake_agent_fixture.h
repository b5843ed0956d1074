/*
 * Starts a fake node agent for each test and offers a TLS channel to it through a ChannelProvider.
 * The channel is null until SetUp has run.
 */
#pragma once

// A fake node agent whose catch-all answers every method, and a bridge channel to it.

#include "core/grpc/grpc_channel.h"
#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {

class FixedChannelProvider : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
    std::shared_ptr<GrpcChannel> channel;
};

class FakeAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        const auto& pki = server.pki();
        // The address is read after start(), and the client certificate and key come from the
        // server's own PKI.
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{
            server.address(), pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey,
            server.authority()}));
    }

    test::FakeNodeAgentServer server;
    // Declared after the server, so it is destroyed first and drops its channel reference while
    // the server still exists.
    FixedChannelProvider channels;
};

} // namespace tolvane
