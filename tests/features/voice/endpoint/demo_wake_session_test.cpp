/*
 * Takes the app's wake-word client through the demo service over gRPC, on a fake agent server. The
 * first test reads the installed model, starts a session, watches its events and stops it, and
 * lets WakeWordSessionWatch judge the events as the app would see them. The second checks how a
 * typed phrase is validated.
 */
#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/speech/data/kws/wake_word_session_watch.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice/demo_kws_service.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// What the demo's wake word does for the app's wake-word client: an installed model, a session
// that opens, hears the wake word once and stays open until it is cancelled.
TEST(DemoWakeSessionTest, ReportsListeningThenDetectedOnceAndStaysOpenUntilCancelled)
{
    DemoKwsService kws(std::chrono::milliseconds(20));
    FakeNodeAgentServer server;
    server.addService(&kws);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);
    KwsGrpcService client(channels);

    const auto capabilities = tolvane::testing::waitForTask(client.getKWSCapabilities());
    // An assertion, since the model at index 0 is read next and its id starts the session.
    ASSERT_EQ(capabilities.models_size(), 1);
    EXPECT_TRUE(capabilities.models(0).installed());
    const auto started = tolvane::testing::waitForTask(
        client.startWakeWordSession({capabilities.models(0).model_id(), "media-1", "1", QStringLiteral("你好"), false}));
    ASSERT_EQ(started.wake_session_id(), DemoKwsService::kWakeSessionId);

    // The handlers hold references to these two, which are declared before the watch and therefore
    // outlive it.
    std::vector<sp::WakeWordSessionEvent> events;
    bool ended = false;
    SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers{
        [&](const sp::WakeWordSessionEvent& e) { events.push_back(e); }, [&](std::exception_ptr) { ended = true; }};
    auto watch = client.watchWakeWordSession(started.wake_session_id(), handlers);
    // Also stops when the stream ends early, so the size check below fails at once instead of
    // after the full wait.
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2 || ended; }));
    ASSERT_EQ(events.size(), 2u);
    // The rules are tied to this session's id and get the events in the order they arrived:
    // listening first, then the detection.
    WakeWordSessionWatch rules(started.wake_session_id());
    const WakeWordEventVerdict listening = rules.accept(events[0]);
    const WakeWordEventVerdict detected = rules.accept(events[1]);
    EXPECT_FALSE(listening.detected || listening.failed);
    EXPECT_TRUE(detected.detected);
    EXPECT_FALSE(detected.end) << "listening goes on after the detection";
    EXPECT_FALSE(ended);

    // The watch is dropped before the session is stopped, so the stop does not depend on an open
    // event stream.
    watch.reset();
    const auto stopped = tolvane::testing::waitForTask(client.stopWakeWordSession(started.wake_session_id()));
    EXPECT_EQ(stopped.state(), sp::WAKE_WORD_SESSION_STATE_STOPPED);
    drainCalls(server, channels.channel);
}

// The voice assistant's settings check the phrase before they turn the wake word on: the demo
// takes any phrase as typed, trimmed, and refuses an empty one.
TEST(DemoWakeSessionTest, TakesAnyPhraseTheUserTypesAndRefusesAnEmptyOne)
{
    DemoKwsService kws;
    FakeNodeAgentServer server;
    server.addService(&kws);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);
    KwsGrpcService client(channels);

    // The spaces around the phrase must be gone from the normalized form, while the characters
    // stay as typed.
    const auto taken = tolvane::testing::waitForTask(client.validateWakeWord("demo-kws", QStringLiteral(" 你好托凡 ")));
    EXPECT_EQ(taken.status(), sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
    EXPECT_EQ(taken.normalized_phrase(), "你好托凡");
    // Two spaces trim down to nothing, so this counts as an empty phrase. The call itself still
    // succeeds and the refusal is in the status.
    const auto empty = tolvane::testing::waitForTask(client.validateWakeWord("demo-kws", QStringLiteral("  ")));
    EXPECT_EQ(empty.status(), sp::WAKE_WORD_VALIDATION_STATUS_INVALID_TEXT);
    drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane::test
