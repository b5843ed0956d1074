#pragma once

// A fake node agent (mutual TLS on loopback) serving every speech facade and the media asset
// facade, and a channel provider with a channel to it (reset `channels.channel` for "not
// connected").
//
//   FakeSpeechAgent agent;
//   SpeechRoutingGrpcService routing(agent.channels);
//   agent.routing.GetSpeechRoutingPolicyReplies.push(UnaryReply<SpeechRoutingPolicyResponse>::success(reply));

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_speech/fake_asr_service.h"
#include "testing/fake_speech/fake_kws_service.h"
#include "testing/fake_speech/fake_media_asset_service.h"
#include "testing/fake_speech/fake_speech_routing_service.h"
#include "testing/fake_speech/fake_system_tts_service.h"
#include "testing/fake_speech/fake_tts_service.h"
#include "testing/fake_speech/fake_voice_assistant_settings_service.h"
#include "testing/fake_speech/fake_voice_identity_service.h"
#include "testing/fake_speech/fake_voice_realtime_cloud_service.h"

namespace tolvane::test {

struct FakeSpeechAgent {
    FakeSpeechAgent();
    // Lets calls still in flight end before the services go away.
    ~FakeSpeechAgent();

    FakeAsrService asr;
    FakeMediaAssetService assets;
    FakeSpeechRoutingService routing;
    FakeVoiceAssistantSettingsService assistantSettings;
    FakeKwsService kws;
    FakeTtsService tts;
    FakeSystemTtsService systemTts;
    FakeVoiceIdentityService voiceIdentity;
    FakeVoiceRealtimeCloudService cloudVoice;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

} // namespace tolvane::test
