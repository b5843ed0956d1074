#pragma once

// A fake node agent (mutual TLS on loopback) serving the scripted voice production facade and the
// speech synthesis catalogue, with a channel provider holding a channel to it (reset
// `channels.channel` for "not connected").
//
//   FakeVoiceProductionAgent agent;
//   VoiceProductionProjectService projects(agent.channels);

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice_production/fake_voice_production_services.h"

namespace tolvane::test {

struct FakeVoiceProductionAgent {
    FakeVoiceProductionAgent();
    // Lets calls still in flight end before the services go away.
    ~FakeVoiceProductionAgent();

    FakeVoiceProductionProjectService projects;
    FakeVoiceProductionEditorService editor;
    FakeVoiceProductionSynthesisService synthesis;
    FakeVoiceProductionTtsService tts;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
