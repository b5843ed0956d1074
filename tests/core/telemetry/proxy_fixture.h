/*
 * Starts a fake server with the proxy service for each test and builds reporters whose batches
 * reach it through a real gRPC channel. Reporters share the fixture's preferences and fake clock,
 * while the network traffic itself runs in real time.
 */
#pragma once

// The telemetry fixture with the fake node agent serving the telemetry proxy over mutual TLS.

#include "telemetry_fixture.h"

#include "core/grpc/grpc_channel.h"
#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "core/telemetry/routing_telemetry_transport.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_telemetry/fake_telemetry_proxy.h"

namespace tolvane {

// Hands out whatever `channel` holds; a default-constructed one returns null, which stands for
// having no channel.
class FixedChannels final : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
    std::shared_ptr<GrpcChannel> channel;
};

class TelemetryProxyTest : public TelemetryTest {
protected:
    void SetUp() override
    {
        server.addService(&proxy);
        server.start();
        const auto& pki = server.pki();
        // Comes after `start()`, since the channel is built from the running server's address and
        // certificates.
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{
            server.address(), pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey,
            server.authority()}));
    }

    // A production reporter over the test preferences and the fake proxy.
    std::unique_ptr<TelemetryReporter> proxiedReporter(const ChannelProvider* over = nullptr)
    {
        auto store = std::make_shared<PreferencesTelemetryStore>([this]() -> PreferenceStore& { return preferences; });
        return std::make_unique<TelemetryReporter>(
            store, RoutingTelemetryTransport::production(over ? *over : channels));
    }

    // Declared before the server, which is given its address, so it is destroyed after it.
    test::FakeTelemetryProxy proxy;
    test::FakeNodeAgentServer server;
    FixedChannels channels;
};

}  // namespace tolvane
