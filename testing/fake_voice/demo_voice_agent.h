#pragma once

// The fake node agent's voice for the demo: realtime sessions whose media end is an in-process
// WebRTC peer (loopback only), a speech routing policy, one installed streaming ASR model, and a
// scripted dictation (once the app's microphone audio reaches the peer, the session reports an
// interim and a final transcript), the system speech output with a model to install, and the
// assistant's switches (the assistant on, the wake word off until the user turns it on; changed by
// compare-and-set) with a wake session that hears the wake word a few seconds after it opens.
//
//   DemoVoiceAgent voice({"profile-1", 1, "personal", 1});
//   voice.addTo(server);

#include "testing/fake_media_peer/fake_media_peer.h"
#include "testing/fake_speech/fake_asr_service.h"
#include "testing/fake_speech/fake_speech_routing_service.h"
#include "testing/fake_voice/demo_kws_service.h"
#include "testing/fake_voice/demo_system_tts_service.h"
#include "testing/fake_voice/demo_voice_assistant_settings_service.h"
#include "testing/fake_voice/fake_voice_node.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvane::test {

class DemoVoiceAgent {
public:
    static constexpr const char* kDemoTranscript = "今天下午三点提醒我开会";

    explicit DemoVoiceAgent(FakeVoiceAuthority authority);
    ~DemoVoiceAgent();

    void addTo(FakeNodeAgentServer& server);
    // The peer of the latest session: the node's offerer, or the cloud model answering the app.
    std::shared_ptr<FakeMediaPeer> peer()
    {
        std::lock_guard lock(mutex_);
        return peer_;
    }

    FakeVoiceNode node;
    FakeSpeechRoutingService routing;
    FakeAsrService asr;
    DemoKwsService kws;
    DemoSystemTtsService systemTts;
    DemoVoiceAssistantSettingsService assistantSettings;

private:
    void forwardCandidates(const std::shared_ptr<FakeMediaPeer>& peer);
    void speakAfterAudioArrives(std::shared_ptr<FakeMediaPeer> peer);

    std::mutex mutex_;
    std::shared_ptr<FakeMediaPeer> peer_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> scripts_;
};

} // namespace tolvane::test
