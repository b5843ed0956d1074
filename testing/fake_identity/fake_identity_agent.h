#pragma once

// A fake node agent serving the identity and license facades, and a channel provider with a
// channel to it (reset `channels.channel` for "not connected").
//
//   FakeIdentityAgent agent;
//   ProfileIdentityGrpcGateway gateway(agent.channels);
//   agent.identity.GetActiveSpaceReplies.push(UnaryReply<ActiveSpaceResponse>::success(reply));

#include "core/grpc/tls_channel.h"
#include "testing/fake_identity/fake_identity_services.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <memory>

namespace tolvane::test {

struct FakeIdentityAgent {
    FakeIdentityAgent()
    {
        server.addService(&identity);
        server.addService(&license);
        server.start();
        channels.channel = channelTo(server);
    }

    FakeProfileIdentityService identity;
    FakeLicenseService license;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
