#pragma once

// A fake node agent serving the guest facade and the voice identity service, and a channel
// provider with a channel to it (reset `channels.channel` for "not connected").
//
//   FakeVoiceGuestAgent agent;
//   ProfileGuestGrpcGateway guests(agent.channels);
//   agent.guests.ListGuestsReplies.push(UnaryReply<ListGuestsResponse>::success(reply));

#include "testing/fake_identity/fake_profile_guest_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_speech/fake_voice_identity_service.h"

namespace tolvane::test {

struct FakeVoiceGuestAgent {
    FakeVoiceGuestAgent()
    {
        server.addService(&guests);
        server.addService(&voiceIdentity);
        server.start();
        channels.channel = channelTo(server);
    }
    // Lets calls still in flight end before the services go away.
    ~FakeVoiceGuestAgent() { drainCalls(server, channels.channel); }

    FakeProfileGuestService guests;
    FakeVoiceIdentityService voiceIdentity;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
