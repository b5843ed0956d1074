#pragma once

// The guest facade and the voice identity service of profile "p-1", generation 7, served by one
// fake node agent, with the channel the app's gateways reach them through.

#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"

namespace tolvane::test {

struct DemoServices {
    DemoServices()
    {
        server.addService(&guests);
        server.addService(&voiceIdentity);
        server.start();
        channels.channel = channelTo(server);
    }
    ~DemoServices() { drainCalls(server, channels.channel); }

    StatefulGuestService guests{QStringLiteral("p-1"), 7};
    StatefulVoiceIdentityService voiceIdentity{QStringLiteral("p-1"), 7};
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
