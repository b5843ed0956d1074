/*
 * Registers the service before starting the server and opens the channel last; the destructor
 * drains calls while the service, server and channel members still exist.
 */
#include "testing/fake_translation/fake_translation_agent.h"

namespace tolvane::test {

FakeTranslationAgent::FakeTranslationAgent()
{
    translation.CancelTranslationReplies.setFallback(
        UnaryReply<brivanta::facade::translation::TranslationOperationResponse>::success({}));
    server.addService(&translation);
    server.start();
    channels.channel = channelTo(server);
}

FakeTranslationAgent::~FakeTranslationAgent()
{
    drainCalls(server, channels.channel);
}

} // namespace tolvane::test
