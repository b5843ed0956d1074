#pragma once

// A fake node agent serving the auth facade, and a channel provider with a channel to it (reset
// `channels.channel` for "not connected").
//
//   FakeAuthAgent agent;
//   AuthGrpcService service(agent.channels);
//   agent.auth.ListProfilesReplies.push(UnaryReply<ListProfilesResponse>::failure(status));

#include "core/grpc/tls_channel.h"
#include "testing/fake_auth/fake_auth_facade_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"

namespace tolvane::test {

struct FakeAuthAgent {
    FakeAuthAgent()
    {
        server.addService(&auth);
        server.start();
        channels.channel = channelTo(server);
    }
    ~FakeAuthAgent() { drainCalls(server, channels.channel); }

    FakeAuthFacadeService auth;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

}  // namespace tolvane::test
