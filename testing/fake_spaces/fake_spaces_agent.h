#pragma once

// A fake node agent serving the space-management, referral and license facades, and a channel
// provider with a channel to it (reset `channels.channel` for "not connected").

#include "core/grpc/tls_channel.h"
#include "testing/fake_identity/fake_identity_services.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_spaces/fake_spaces_services.h"

namespace tolvane::test {

struct FakeSpacesAgent {
    FakeSpacesAgent()
    {
        server.addService(&spaces);
        server.addService(&referral);
        server.addService(&license);
        server.start();
        channels.channel = channelTo(server);
    }
    ~FakeSpacesAgent() { waitForCallsToEnd(channels.channel); }

    FakeSpaceManagementService spaces;
    FakeReferralService referral;
    FakeLicenseService license;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

}  // namespace tolvane::test
