#pragma once

// A voice session controller and its device controller on the node agent's fake voice services
// (over mutual TLS) and an audio endpoint without audio.

#include "features/voice/data/device/voice_device_grpc_gateway.h"
#include "features/voice/data/session/voice_session_grpc_gateway.h"
#include "features/voice/state/device/voice_device_controller.h"
#include "features/voice/state/session/voice_session_controller.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_voice/fake_voice_node.h"
#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane::test {

inline const CapabilityRoutingScope kVoiceScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};

inline QString errorText(const std::exception_ptr& error)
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

inline brivanta::facade::speech::SpeechRoutingPolicy goodPolicy()
{
    brivanta::facade::speech::SpeechRoutingPolicy policy;
    policy.set_policy_id("policy-1");
    policy.set_version(4);
    policy.set_policy_digest_sha256(std::string(64, 'A'));
    return policy;
}

// One rig per case: construction starts the fake node agent, destruction closes the session and
// drains every call. `addServices` puts further fake facades on the same node agent before it starts.
struct VoiceRig {
    explicit VoiceRig(const std::function<void(FakeNodeAgentServer&)>& addServices = {})
    {
        node.registerOn(server);
        if (addServices) {
            addServices(server);
        }
        server.start();
        channels.channel = channelTo(server);
        sessionGateway = std::make_shared<VoiceSessionGrpcGateway>(channels);
        devices = std::make_shared<VoiceDeviceController>(std::make_shared<VoiceDeviceGrpcGateway>(channels), endpoint);
        VoiceSessionDependencies deps;
        deps.gateway = sessionGateway;
        deps.endpoint = endpoint;
        deps.devices = devices;
        // A copy: GCC 12 moves a member named in co_return, which left the next session without a policy.
        deps.loadPolicy = [this]() -> QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> {
            brivanta::facade::speech::SpeechRoutingPolicy copy = policy;
            co_return copy;
        };
        deps.voiceConsentAccepted = [this]() -> QCoro::Task<bool> { co_return consent; };
        deps.currentScope = [this] { return scope; };
        deps.requestIds = [this] { return "request-" + std::to_string(++requests); };
        deps.cloud = std::make_shared<VoiceRealtimeCloudGrpcService>(channels);
        deps.currentWorkspace = [this] { return workspace; };
        voice = std::make_unique<VoiceSessionController>(std::move(deps));
    }

    ~VoiceRig()
    {
        testing::waitForTask(voice->close());
        voice.reset();
        devices->dispose();
        drainCalls(server, channels.channel);
    }

    void startDictation()
    {
        testing::waitForTask(voice->start(true, {}, brivanta::facade::speech::VOICE_REALTIME_PURPOSE_ASR, {}));
    }

    // Waits until the session has been closed with a reason.
    QString failureAfterClose()
    {
        EXPECT_TRUE(pumpUntil([&] { return voice->state().phase == VoiceSessionPhase::failed; }))
            << "phase " << static_cast<int>(voice->state().phase);
        return errorText(voice->state().error);
    }

    FakeVoiceNode node;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    std::shared_ptr<InMemoryAudioEndpoint> endpoint = std::make_shared<InMemoryAudioEndpoint>();
    std::shared_ptr<VoiceSessionGrpcGateway> sessionGateway;
    std::shared_ptr<VoiceDeviceController> devices;
    std::unique_ptr<VoiceSessionController> voice;
    bool consent = true;
    std::optional<CapabilityRoutingScope> scope = kVoiceScope;
    std::optional<VoiceCloudWorkspace> workspace = VoiceCloudWorkspace{QStringLiteral("voice-project"), QStringLiteral("thread-1")};
    brivanta::facade::speech::SpeechRoutingPolicy policy = goodPolicy();
    int requests = 0;
};

} // namespace tolvane::test
