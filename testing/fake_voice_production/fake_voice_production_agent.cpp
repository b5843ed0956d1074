/*
 * Registers the four scripted services before the server starts and then opens the channel to it;
 * the destructor drains calls while the members still exist.
 */
#include "testing/fake_voice_production/fake_voice_production_agent.h"

namespace tolvane::test {

FakeVoiceProductionAgent::FakeVoiceProductionAgent()
{
    server.addService(&projects);
    server.addService(&editor);
    server.addService(&synthesis);
    server.addService(&tts);
    server.start();
    channels.channel = channelTo(server);
}

FakeVoiceProductionAgent::~FakeVoiceProductionAgent()
{
    drainCalls(server, channels.channel);
}

} // namespace tolvane::test
