#pragma once

// A fake node agent in the test process with every fake facade, and a channel provider that hands
// out a bridge channel to it (or none), for facade service tests.
//
//   FakeAgentChannel agent;                       // started
//   MyService service(agent.channels);
//   agent.services.systemInfo.GetSystemInfoReplies.push(...);
//   agent.channels.channel.reset();               // "not connected"

#include "core/grpc/grpc_channel.h"
#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_node_agent_services.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

// A channel to a started fake node agent, with the client certificate its test authority signed.
inline std::shared_ptr<GrpcChannel> channelTo(const FakeNodeAgentServer& server)
{
    const TestPki& pki = server.pki();
    return std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
        pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
}

// Calls still in flight when a test ends fail once the fake node agent stops; their answers must
// reach the event loop so the waiting coroutines finish instead of being abandoned. Waits until
// every call on `channel` has ended; `drainCalls` first stops the fake node agent.
inline void waitForCallsToEnd(const std::shared_ptr<GrpcChannel>& channel)
{
    EXPECT_TRUE(pumpUntil([&channel] { return !channel || channel->calls().openCalls() == 0; }))
        << "a call did not end with the fake node agent";
    QCoreApplication::processEvents();
}

inline void drainCalls(FakeNodeAgentServer& server, const std::shared_ptr<GrpcChannel>& channel)
{
    server.shutdown();
    waitForCallsToEnd(channel);
}

// For a fixture whose teardown itself starts calls (a controller disposed with its scope sends a
// last quiet call): declared before the fake node agent and the scope, it is destroyed after
// both and waits until every call on `channel` has ended.
struct DrainCallsAtEnd {
    std::shared_ptr<GrpcChannel> channel;

    ~DrainCallsAtEnd() { waitForCallsToEnd(channel); }
};

class SettableChannelProvider : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
    std::shared_ptr<GrpcChannel> channel;
};

struct FakeAgentChannel {
    FakeAgentChannel()
    {
        services.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }

    FakeNodeAgentServices services;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
