#pragma once

// A fake node agent (mutual TLS on loopback) serving the scripted translation facade, with a
// channel provider holding a channel to it. Cancels answer success unless scripted otherwise.
//
//   FakeTranslationAgent agent;
//   GrpcTranslationGateway gateway(agent.channels);
//   agent.translation.ListTranslationTargetsReplies.push(UnaryReply<...>::success(listing));

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_translation/fake_translation_service.h"

namespace tolvane::test {

struct FakeTranslationAgent {
    FakeTranslationAgent();
    // Lets calls still in flight end before the service goes away.
    ~FakeTranslationAgent();

    FakeTranslationService translation;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
