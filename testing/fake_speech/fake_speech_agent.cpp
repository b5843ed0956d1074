/*
 * Puts nine service fakes on one server, starts it, then makes the channel that clients use.
 */
#include "testing/fake_speech/fake_speech_agent.h"

namespace tolvane::test {

FakeSpeechAgent::FakeSpeechAgent()
{
    server.addService(&asr);
    server.addService(&assets);
    server.addService(&routing);
    server.addService(&assistantSettings);
    server.addService(&kws);
    server.addService(&tts);
    server.addService(&systemTts);
    server.addService(&voiceIdentity);
    server.addService(&cloudVoice);
    server.start();
    channels.channel = channelTo(server);
}

FakeSpeechAgent::~FakeSpeechAgent()
{
    // Runs before any member is destroyed, so services, server and channel still exist.
    drainCalls(server, channels.channel);
}

} // namespace tolvane::test
