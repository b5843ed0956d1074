#include "testing/fake_voice/demo_voice_agent.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <chrono>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

// The assistant starts on, so the composer's dictation works, and the wake word off: listening
// for it all the time is the user's own choice, made in the voice assistant's settings.
DemoVoiceAgent::DemoVoiceAgent(FakeVoiceAuthority authority)
    : assistantSettings(authority.profileId, authority.profileGeneration, true, false)
{
    node.setAuthority(std::move(authority));
    node.setOfferSdp([this] {
        auto peer = std::make_shared<FakeMediaPeer>(FakeMediaPeer::Role::offerer);
        peer->onLocalCandidate = [this](unsigned line, const std::string& candidate) {
            if (!candidate.empty()) {
                node.pushLocalCandidate(candidate, "audio0", line, false);
            }
        };
        {
            std::lock_guard lock(mutex_);
            peer_ = peer;
            scripts_.emplace_back([this, peer] { forwardCandidates(peer); });
        }
        return peer->createOffer();
    });
    // Cloud voice: the peer stands for the cloud model and answers the app's offer.
    node.onCloudOffer([this](const std::string& offer) {
        auto peer = std::make_shared<FakeMediaPeer>(FakeMediaPeer::Role::answerer);
        {
            std::lock_guard lock(mutex_);
            peer_ = peer;
        }
        return peer->answerOffer(offer);
    });
    node.onAnswer([this](const std::string& sdp) {
        std::lock_guard lock(mutex_);
        if (peer_) {
            peer_->setAnswer(sdp);
        }
    });
    node.onRemoteCandidate([this](const sp::VoiceRealtimeIceCandidate& candidate) {
        std::lock_guard lock(mutex_);
        if (peer_) {
            peer_->addRemoteCandidate(candidate.sdp_mline_index(), candidate.end_of_candidates() ? "" : candidate.candidate());
        }
    });
    node.onEndpointReady([this] {
        // A wake-word session hears the wake word (DemoKwsService), not the question.
        const auto created = node.creates.last();
        if (created && created->config().purpose() == sp::VOICE_REALTIME_PURPOSE_KWS) {
            return;
        }
        std::lock_guard lock(mutex_);
        scripts_.emplace_back([this, peer = peer_] { speakAfterAudioArrives(peer); });
    });

    sp::SpeechRoutingPolicyResponse policy;
    policy.set_success(true);
    policy.mutable_policy()->set_policy_id("demo-speech-policy");
    policy.mutable_policy()->set_version(1);
    policy.mutable_policy()->set_policy_digest_sha256(std::string(64, 'a'));
    routing.GetSpeechRoutingPolicyReplies.setFallback(UnaryReply<sp::SpeechRoutingPolicyResponse>::success(policy));
    // The settings' save is accepted (the demo keeps serving its own policy).
    sp::SpeechRoutingPolicyResponse saved = policy;
    saved.mutable_policy()->set_version(2);
    routing.PutSpeechRoutingPolicyReplies.setFallback(UnaryReply<sp::SpeechRoutingPolicyResponse>::success(saved));

    sp::GetASRCapabilitiesResponse capabilities;
    capabilities.set_available(true);
    auto* model = capabilities.add_models();
    model->set_model_id("demo-streaming-asr");
    model->set_display_name("流式中文识别");
    model->set_installed(true);
    model->set_supports_streaming(true);
    asr.GetASRCapabilitiesReplies.setFallback(UnaryReply<sp::GetASRCapabilitiesResponse>::success(capabilities));
}

DemoVoiceAgent::~DemoVoiceAgent()
{
    stopping_ = true;
    for (auto& script : scripts_) {
        script.join();
    }
}

void DemoVoiceAgent::addTo(FakeNodeAgentServer& server)
{
    node.registerOn(server);
    server.addService(&routing);
    server.addService(&asr);
    server.addService(&kws);
    server.addService(&systemTts);
    server.addService(&assistantSettings);
}

void DemoVoiceAgent::forwardCandidates(const std::shared_ptr<FakeMediaPeer>& peer)
{
    // The peer hands its candidates over here, on this thread, which the agent joins before its
    // node goes; until the agent stops or a later session's peer takes this one's place.
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            if (peer_ != peer) {
                return;
            }
        }
        peer->waitForUndelivered(std::chrono::milliseconds(100));
        peer->deliverLocalCandidates();
    }
}

void DemoVoiceAgent::speakAfterAudioArrives(std::shared_ptr<FakeMediaPeer> peer)
{
    // The demo "recognises" speech once about half a second of the app's audio has arrived.
    for (int i = 0; i < 200 && !stopping_ && peer && peer->rtpPacketsReceived() < 25; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (stopping_) {
        return;
    }
    node.pushInterimTranscript("demo-turn-1", "今天下午");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    node.pushFinalTranscript("demo-turn-1", kDemoTranscript);
}

} // namespace tolvane::test
