#include "features/voice/data/device/voice_device_grpc_gateway.h"
#include "features/voice/data/session/voice_session_grpc_gateway.h"
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"
#include "features/voice/presentation/session/voice_session_controller.h"

#include "core/platform/audio/pulse_platform_audio.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_media_peer/private_pulse_daemon.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice/demo_voice_agent.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// The fake node agent's demo voice (a WebRTC peer and a scripted dictation) against the real
// endpoint: what the running app's composer microphone does.
TEST(VoiceSessionOverWebRtcTest, StartsListensGetsTheScriptedFinalAndCloses)
{
    PrivatePulseDaemon pulse;
    ASSERT_TRUE(pulse.start());
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    DemoVoiceAgent agent({"profile-1", 1, "personal", 1});
    FakeNodeAgentServer server;
    agent.addTo(server);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);

    auto platform = std::make_shared<PulsePlatformAudio>();
    auto endpoint = std::make_shared<AppWebRtcAudioEndpoint>(platform, std::make_shared<AudioDeviceChangeHub>(platform),
        AppWebRtcAudioEndpointOptions{{QStringLiteral("127.0.0.1")}});
    auto devices = std::make_shared<VoiceDeviceController>(std::make_shared<VoiceDeviceGrpcGateway>(channels), endpoint);
    VoiceSessionDependencies deps;
    deps.gateway = std::make_shared<VoiceSessionGrpcGateway>(channels);
    deps.endpoint = endpoint;
    deps.devices = devices;
    deps.loadPolicy = []() -> QCoro::Task<sp::SpeechRoutingPolicy> {
        sp::SpeechRoutingPolicy policy;
        policy.set_policy_id("demo-speech-policy");
        policy.set_version(1);
        policy.set_policy_digest_sha256(std::string(64, 'a'));
        co_return policy;
    };
    deps.voiceConsentAccepted = []() -> QCoro::Task<bool> { co_return true; };
    deps.currentScope = [scope] { return std::optional(scope); };
    int requests = 0;
    deps.requestIds = [&requests] { return "request-" + std::to_string(++requests); };
    auto voice = std::make_unique<VoiceSessionController>(std::move(deps));

    testing::waitForTask(voice->start(true, {}, sp::VOICE_REALTIME_PURPOSE_ASR, {}));
    ASSERT_TRUE(voice->state().ready());
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::listening);
    const auto report = agent.node.reports.last();
    ASSERT_TRUE(report && report->has_ready());
    EXPECT_EQ(report->ready().processing().in_band_fec(), sp::VOICE_REALTIME_FEATURE_STATE_ENABLED);
    EXPECT_EQ(report->ready().tracks().capture_mid(), "audio0");

    ASSERT_TRUE(pumpUntil([&] { return !voice->state().finalTranscripts.empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(voice->state().finalTranscripts.back().transcript, DemoVoiceAgent::kDemoTranscript);

    testing::waitForTask(voice->close());
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::closed);
    voice.reset();
    devices->dispose();
    endpoint->dispose();
    drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane::test
