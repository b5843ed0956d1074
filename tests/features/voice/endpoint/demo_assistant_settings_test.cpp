/*
 * Checks the demo's voice assistant settings through the app's gRPC gateway, against a fake agent
 * server. Each test registers its service before the server starts, then gives the gateway a
 * channel to it. The first test follows a revision through a change, two refusals and replays; the
 * second reads the starting switches of the demo agent.
 */
#include "features/voice/data/activation/voice_assistant_settings_gateway.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice/demo_voice_agent.h"
#include "testing/fake_voice/demo_voice_assistant_settings_service.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// The demo keeps the switches the settings dialog changes: compare-and-set on the revision.
TEST(DemoAssistantSettingsTest, ChangesOnlyAtTheCurrentRevisionAndReplaysARepeatedRequest)
{
    DemoVoiceAssistantSettingsService settings("profile-1", 3, true, true);
    FakeNodeAgentServer server;
    server.addService(&settings);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);
    VoiceAssistantSettingsGrpcGateway gateway(channels);
    const ProfileIdentityScope scope{QStringLiteral("profile-1"), 3};

    const auto loaded = tolvane::testing::waitForTask(gateway.get(scope));
    ASSERT_TRUE(loaded.success());
    EXPECT_EQ(loaded.settings().revision(), 1u);
    EXPECT_EQ(loaded.settings().authority().generation(), 3u);

    // The arguments are the enabled switch, the revision the caller last saw, a request id, the
    // scope and the wake switch. Revision 1 matches, so the change is stored as revision 2.
    const auto changed = tolvane::testing::waitForTask(gateway.update(true, 1, "r-1", scope, false));
    ASSERT_TRUE(changed.success());
    EXPECT_EQ(changed.settings().revision(), 2u);
    EXPECT_TRUE(changed.settings().enabled());
    EXPECT_FALSE(changed.settings().wake_enabled());

    // The revision is now 2. The generation case sends that current value, so its refusal comes
    // from generation 4 alone. The repeated "r-1" succeeds although its revision 1 is stale,
    // because the request id is recognised.
    struct Case {
        const char* name;
        std::uint64_t revision;
        std::string requestId;
        ProfileIdentityScope scope;
        bool success;
        sp::VoiceAssistantSettingsFailureCode code;
    } cases[] = {
        {"a stale revision", 1, "r-2", scope, false, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_REVISION_CONFLICT},
        {"another generation", 2, "r-3", {QStringLiteral("profile-1"), 4}, false,
            sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_PROFILE_GENERATION_MISMATCH},
        {"the first request again", 1, "r-1", scope, true, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_UNSPECIFIED},
    };
    for (const auto& c : cases) {
        // Sends the opposite of the stored switches, so a request wrongly applied would be a real
        // change.
        const auto answer = tolvane::testing::waitForTask(gateway.update(false, c.revision, c.requestId, c.scope, true));
        EXPECT_EQ(answer.success(), c.success) << c.name;
        EXPECT_EQ(answer.failure_code(), c.code) << c.name;
    }
    // An exact repeat of the first update is marked as a replay and returns revision 2, not 3.
    const auto replay = tolvane::testing::waitForTask(gateway.update(true, 1, "r-1", scope, false));
    EXPECT_TRUE(replay.idempotent_replay());
    EXPECT_EQ(replay.settings().revision(), 2u);
    EXPECT_EQ(tolvane::testing::waitForTask(gateway.get(scope)).settings().revision(), 2u) << "nothing else changed";
    // Comes last, while the server and the channel still exist.
    drainCalls(server, channels.channel);
}

// The demo agent's assistant for a user who never changed it: on, so that the composer's
// dictation works, with the wake word off, so nothing listens for it all the time unasked.
TEST(DemoAssistantSettingsTest, TheDemoAgentsAssistantIsOnWithTheWakeWordOff)
{
    // The agent registers its own services through addTo(), so the settings read below are its
    // defaults and not values set by the test.
    DemoVoiceAgent agent({"profile-1", 3, "personal", 1});
    FakeNodeAgentServer server;
    agent.addTo(server);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);
    VoiceAssistantSettingsGrpcGateway gateway(channels);

    const auto loaded = tolvane::testing::waitForTask(gateway.get({QStringLiteral("profile-1"), 3}));
    ASSERT_TRUE(loaded.success());
    EXPECT_TRUE(loaded.settings().enabled());
    EXPECT_FALSE(loaded.settings().wake_enabled());
    drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane::test
