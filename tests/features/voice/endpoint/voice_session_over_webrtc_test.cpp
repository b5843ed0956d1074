#include "features/voice/data/device/voice_device_grpc_gateway.h"
#include "features/voice/data/session/voice_session_grpc_gateway.h"
#include "features/voice/media/loading/lazy_audio_endpoint.h"
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"
#include "features/voice/state/session/voice_session_controller.h"

#include "core/platform/audio/pulse_platform_audio.h"
#include "core/utils/app_errors.h"

#include <QThread>

#include <atomic>

#include "testing/coro/wait_for_task.h"
#include "testing/fake_media_peer/loopback_ice_server.h"
#include "testing/fake_media_peer/private_pulse_daemon.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice/demo_voice_agent.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

QString errorText(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The media module's own table, with the endpoint gathering on loopback only.
const VoiceMediaFactory& loopbackMedia()
{
    static const VoiceMediaFactory media = [] {
        VoiceMediaFactory table = *tolvane_voice_media_factory();
        table.createEndpoint = [](std::shared_ptr<PlatformAudio> platform,
                                   std::shared_ptr<AudioDeviceChangeHub> hub) -> std::shared_ptr<AudioEndpoint> {
            return std::make_shared<AppWebRtcAudioEndpoint>(std::move(platform), std::move(hub),
                AppWebRtcAudioEndpointOptions{{QStringLiteral("127.0.0.1")}});
        };
        return table;
    }();
    return media;
}

// The fake node agent's demo voice (a WebRTC peer and a scripted dictation) against the real
// endpoint, made on first use as in the app: what the running app's composer microphone does.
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

    std::atomic<int> loads = 0;
    std::atomic<bool> loadedOnUiThread = false;
    QThread* uiThread = QThread::currentThread();
    auto platform = std::make_shared<LazyPlatformAudio>([&]() -> const VoiceMediaFactory& {
        ++loads;
        loadedOnUiThread = QThread::currentThread() == uiThread;
        return loopbackMedia();
    });
    auto endpoint = std::make_shared<LazyAudioEndpoint>(platform, std::make_shared<AudioDeviceChangeHub>(platform));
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
    EXPECT_EQ(loads, 0) << "nothing of GStreamer before the first session";
    EXPECT_EQ(endpoint->loaded(), nullptr);

    testing::waitForTask(voice->start(true, {}, sp::VOICE_REALTIME_PURPOSE_ASR, {}));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(loadedOnUiThread);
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

// Cloud voice on the real endpoint: the app offers, the demo's peer answers as the cloud model,
// and not one RTP packet reaches it before the node reports the route READY.
TEST(VoiceSessionOverWebRtcTest, ACloudSessionSendsTheMicrophoneOnlyFromReadyOn)
{
    PrivatePulseDaemon pulse;
    ASSERT_TRUE(pulse.start());
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    DemoVoiceAgent agent({"profile-1", 1, "personal", 1});
    agent.node.setCloudReadyOnReport(false);
    FakeNodeAgentServer server;
    agent.addTo(server);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);

    auto platform = std::make_shared<LazyPlatformAudio>([]() -> const VoiceMediaFactory& { return loopbackMedia(); });
    auto endpoint = std::make_shared<LazyAudioEndpoint>(platform, std::make_shared<AudioDeviceChangeHub>(platform));
    auto devices = std::make_shared<VoiceDeviceController>(std::make_shared<VoiceDeviceGrpcGateway>(channels), endpoint);
    VoiceSessionDependencies deps;
    deps.gateway = std::make_shared<VoiceSessionGrpcGateway>(channels);
    deps.endpoint = endpoint;
    deps.devices = devices;
    deps.voiceConsentAccepted = []() -> QCoro::Task<bool> { co_return true; };
    deps.currentScope = [scope] { return std::optional(scope); };
    int requests = 0;
    deps.requestIds = [&requests] { return "request-" + std::to_string(++requests); };
    deps.cloud = std::make_shared<VoiceRealtimeCloudGrpcService>(channels);
    const VoiceCloudWorkspace workspace{QStringLiteral("voice-project"), QStringLiteral("thread-1")};
    deps.currentWorkspace = [workspace] { return std::optional(workspace); };
    auto voice = std::make_unique<VoiceSessionController>(std::move(deps));

    bool started = false;
    std::exception_ptr failure;
    auto start = [&]() -> QCoro::Task<void> {
        try {
            co_await voice->startCloud([](sp::VoiceCloudConsentChallenge) -> QCoro::Task<bool> { co_return true; }, scope,
                QStringLiteral("realtime-1"), workspace.projectId, QStringLiteral("provider-1"), workspace.threadId);
        } catch (...) {
            failure = std::current_exception();
        }
        started = true;
    };
    auto starting = start();
    ASSERT_TRUE(pumpUntil([&] { return agent.node.reports.size() == 1 || started; }, std::chrono::seconds(20)));
    ASSERT_FALSE(started) << errorText(failure).toStdString();
    ASSERT_TRUE(agent.peer());
    // Prepare, authorize, connect and the ready report each moved the revision on.
    ASSERT_TRUE(pumpUntil([&] { return voice->state().snapshot && voice->state().snapshot->revision() == 4; }));
    EXPECT_EQ(agent.peer()->rtpPacketsReceived(), 0) << "connected, but the microphone is still shut";

    sp::VoiceRealtimeSessionEvent announced;
    *announced.mutable_snapshot() = agent.node.setCloudReadiness(sp::VOICE_CLOUD_READINESS_STATE_READY);
    agent.node.push(announced);
    ASSERT_TRUE(pumpUntil([&] { return started; }, std::chrono::seconds(20)));
    EXPECT_FALSE(failure) << errorText(failure).toStdString();
    EXPECT_EQ(voice->state().cloud.capture, CloudCapturePhase::active);
    EXPECT_TRUE(pumpUntil([&] { return agent.peer()->rtpPacketsReceived() > 10; }, std::chrono::seconds(20)));

    testing::waitForTask(voice->close());
    voice.reset();
    devices->dispose();
    endpoint->dispose();
    drainCalls(server, channels.channel);
}

// The node agent hands the session a STUN and a TURN server in the standard ICE URL form (no
// "//"); the endpoint must reach both at their host and port and sign in to TURN as the user.
TEST(VoiceSessionOverWebRtcTest, TheSessionsStunAndTurnServersAreReachedAtTheirAddresses)
{
    PrivatePulseDaemon pulse;
    ASSERT_TRUE(pulse.start());
    LoopbackIceServer stun;
    LoopbackIceServer turn;
    ASSERT_NE(stun.port(), 0);
    ASSERT_NE(turn.port(), 0);
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    DemoVoiceAgent agent({"profile-1", 1, "personal", 1});
    sp::VoiceRealtimeIceServer stunServer;
    stunServer.add_urls("stun:127.0.0.1:" + std::to_string(stun.port()));
    sp::VoiceRealtimeIceServer turnServer;
    turnServer.add_urls("turn:127.0.0.1:" + std::to_string(turn.port()) + "?transport=udp");
    turnServer.set_username("voice-user");
    turnServer.set_credential("voice-secret");
    agent.node.setIceServers({stunServer, turnServer});
    FakeNodeAgentServer server;
    agent.addTo(server);
    server.start();
    SettableChannelProvider channels;
    channels.channel = channelTo(server);

    auto platform = std::make_shared<LazyPlatformAudio>([]() -> const VoiceMediaFactory& { return loopbackMedia(); });
    auto endpoint = std::make_shared<LazyAudioEndpoint>(platform, std::make_shared<AudioDeviceChangeHub>(platform));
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
    EXPECT_TRUE(pumpUntil([&] { return stun.bindingRequests() > 0; }, std::chrono::seconds(20)))
        << "no binding request reached the STUN server";
    EXPECT_TRUE(pumpUntil([&] { return turn.allocateRequests() > 1; }, std::chrono::seconds(20)))
        << "the TURN server saw " << turn.allocateRequests() << " allocation requests";
    const auto usernames = turn.allocateUsernames();
    EXPECT_NE(std::find(usernames.begin(), usernames.end(), "voice-user"), usernames.end());
    EXPECT_EQ(turn.bindingRequests(), 0);
    EXPECT_EQ(stun.allocateRequests(), 0);

    testing::waitForTask(voice->close());
    voice.reset();
    devices->dispose();
    endpoint->dispose();
    drainCalls(server, channels.channel);
}

} // namespace
} // namespace tolvane::test
