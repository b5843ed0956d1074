#pragma once

// A stand-in for the node agent's side of realtime voice: a voice realtime session service that
// creates sessions, offers WebRTC (the offer comes from `offerSdp`, e.g. a media peer), takes the
// answer and candidates and moves the revision on; the endpoint report service; and an audio
// router that accepts the reported topology and streams a snapshot of it. The session's event
// stream plays what the test pushes, numbered from 1.
//
//   FakeVoiceNode node;
//   node.registerOn(server);                                   // before server.start()
//   node.setAuthority({"profile-1", 3, "space-1", 7});
//   ... controller.start(...) ...
//   node.pushFinalTranscript("turn-1", "你好");
//   node.endWatch();
//
// Cloud voice: Prepare makes a cloud session with a consent challenge that fits it, Authorize
// issues a grant on ACCEPT, Connect answers the offer with `cloudAnswerSdp`, and the ready report
// turns the route READY (unless told otherwise). `editPrepared` and `editConnected` change a reply
// before it is sent.
//
// Handlers run on gRPC's threads; everything here is thread-safe. A watch ends when the test
// ends it, the session is closed, or the call is cancelled.

#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/audio_router_device.grpc.pb.h"
#include "brivanta/facade/speech/voice_realtime_cloud_service.grpc.pb.h"
#include "brivanta/facade/speech/voice_realtime_endpoint.grpc.pb.h"
#include "brivanta/facade/speech/voice_realtime_session_service.grpc.pb.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tolvane::test {

class FakeNodeAgentServer;

struct FakeVoiceAuthority {
    std::string profileId = "profile-1";
    std::uint64_t profileGeneration = 3;
    std::string spaceId = "space-1";
    std::uint64_t spaceRevision = 7;
};

// Events pushed by the test and played by the open watch, in order.
template <class Event>
class EventFeed {
public:
    void push(Event event)
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        changed_.notify_all();
    }
    void end()
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    void reset()
    {
        std::lock_guard lock(mutex_);
        events_.clear();
        ended_ = false;
    }
    int watchers() const
    {
        std::lock_guard lock(mutex_);
        return watchers_;
    }
    // Writes events until the feed ends or the call is cancelled (asked every few milliseconds).
    grpc::Status play(grpc::ServerContext* context, grpc::ServerWriter<Event>* writer);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Event> events_;
    bool ended_ = false;
    int watchers_ = 0;
};

class FakeVoiceNode {
public:
    using Snapshot = brivanta::facade::speech::VoiceRealtimeSessionSnapshot;
    using Event = brivanta::facade::speech::VoiceRealtimeSessionEvent;

    FakeVoiceNode();
    ~FakeVoiceNode();

    void registerOn(FakeNodeAgentServer& server);

    // Script (before the calls it concerns).
    void setAuthority(FakeVoiceAuthority authority);
    void setCapabilities(brivanta::facade::speech::GetVoiceRealtimeCapabilitiesResponse reply);
    void setOfferSdp(std::function<std::string()> offer);
    // The STUN and TURN servers that every created session hands the app (none by default).
    void setIceServers(std::vector<brivanta::facade::speech::VoiceRealtimeIceServer> servers);
    void onAnswer(std::function<void(const std::string& sdp)> take);
    void onRemoteCandidate(std::function<void(const brivanta::facade::speech::VoiceRealtimeIceCandidate&)> take);
    // Runs on a gRPC thread after a ready report was answered.
    void onEndpointReady(std::function<void()> ready);
    // The next call of `method` ("CreateVoiceRealtimeSession", "ReportVoiceRealtimeEndpoint", ...)
    // fails with `status`.
    void failNext(const std::string& method, grpc::Status status);
    // Changes every session it creates from then on, before the reply (a node binding elsewhere).
    void shapeSessions(std::function<void(Snapshot&)> shape);
    // The state the session takes when its endpoint reports ready (LISTENING by default).
    void setReadyState(brivanta::facade::speech::VoiceRealtimeSessionState state);

    // The event stream: `push` numbers the event with the next sequence; `pushRaw` sends it as is.
    void push(Event event);
    void pushRaw(Event event);
    void pushFinalTranscript(const std::string& inputTurnId, const std::string& text);
    void pushInterimTranscript(const std::string& inputTurnId, const std::string& text);
    void pushLocalCandidate(const std::string& candidate, const std::string& mid, std::uint32_t index, bool end);
    void endWatch();
    int openWatches() const;

    // Cloud voice (before the calls it concerns).
    void editPrepared(std::function<void(brivanta::facade::speech::PrepareCloudVoiceSessionResponse&)> edit);
    void editConnected(std::function<void(brivanta::facade::speech::ConnectCloudVoiceSessionResponse&)> edit);
    void setCloudReadyOnReport(bool ready);
    // The cloud model's answer to the app's offer (runs on a gRPC thread); `cloudAnswerSdp` without.
    void onCloudOffer(std::function<std::string(const std::string& offer)> answer);
    // The held snapshot at its next revision, changed by `change` (push it as an event to announce it).
    Snapshot update(const std::function<void(Snapshot&)>& change) { return advance(change); }
    // The route's readiness with a new revision, as the node agent announces it before the event.
    Snapshot setCloudReadiness(brivanta::facade::speech::VoiceCloudReadinessState readiness);

    Snapshot snapshot() const;
    std::string offerGeneration() const { return "n-1"; }
    std::string cloudAnswerSdp = "v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\n";

    RequestLog<brivanta::facade::speech::CreateVoiceRealtimeSessionRequest> creates;
    RequestLog<brivanta::facade::speech::SetVoiceRealtimeRemoteDescriptionRequest> answers;
    RequestLog<brivanta::facade::speech::AddVoiceRealtimeRemoteIceCandidateRequest> candidates;
    RequestLog<brivanta::facade::speech::ControlVoiceRealtimeSessionRequest> controls;
    RequestLog<brivanta::facade::speech::CloseVoiceRealtimeSessionRequest> closes;
    RequestLog<brivanta::facade::speech::ReportVoiceRealtimeEndpointRequest> reports;
    RequestLog<brivanta::facade::speech::WatchVoiceRealtimeSessionRequest> watches;
    RequestLog<brivanta::facade::speech::ReportRemoteAudioRouterTopologyRequest> topologies;
    RequestLog<brivanta::facade::speech::PrepareCloudVoiceSessionRequest> prepares;
    RequestLog<brivanta::facade::speech::AuthorizeCloudVoiceSessionRequest> authorizations;
    RequestLog<brivanta::facade::speech::ConnectCloudVoiceSessionRequest> connects;
    RequestLog<brivanta::facade::speech::UpdateAudioRouterDeviceSettingsRequest> deviceUpdates;

    // Device events after the first snapshot (numbered by the test).
    EventFeed<brivanta::facade::speech::AudioRouterDeviceEvent> deviceEvents;

private:
    class SessionService;
    class EndpointService;
    class DeviceService;
    class CloudService;
    friend class CloudService;
    friend class SessionService;
    friend class EndpointService;
    friend class DeviceService;

    std::optional<grpc::Status> takeFailure(const std::string& method);
    Snapshot advance(const std::function<void(Snapshot&)>& change);
    // The next session's number, its events cleared.
    void resetSession();
    // A fresh session with revision 1, shaped by `shape`, as the held one.
    Snapshot openSession(brivanta::facade::speech::VoiceRealtimePurpose purpose, const std::string& projectId,
        const std::string& threadId, const std::function<void(Snapshot&)>& shape);

    mutable std::mutex mutex_;
    FakeVoiceAuthority authority_;
    brivanta::facade::speech::GetVoiceRealtimeCapabilitiesResponse capabilities_;
    std::function<std::string()> offerSdp_;
    std::vector<brivanta::facade::speech::VoiceRealtimeIceServer> iceServers_;
    std::function<void(const std::string&)> takeAnswer_;
    std::function<void(const brivanta::facade::speech::VoiceRealtimeIceCandidate&)> takeCandidate_;
    std::function<void()> onReady_;
    std::function<void(Snapshot&)> shapeSessions_;
    std::map<std::string, grpc::Status> failures_;
    brivanta::facade::speech::VoiceRealtimeSessionState readyState_ =
        brivanta::facade::speech::VOICE_REALTIME_SESSION_STATE_LISTENING;
    Snapshot snapshot_;
    int sessions_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint64_t nodeCandidateRevision_ = 0;
    EventFeed<Event> events_;
    // The audio router's view.
    std::uint64_t deviceGeneration_ = 0;
    std::vector<brivanta::facade::speech::AudioRouterDevice> devices_;
    brivanta::facade::speech::AudioRouterDeviceSettings deviceSettings_;
    // Cloud voice.
    std::function<void(brivanta::facade::speech::PrepareCloudVoiceSessionResponse&)> editPrepared_;
    std::function<void(brivanta::facade::speech::ConnectCloudVoiceSessionResponse&)> editConnected_;
    bool cloudReadyOnReport_ = true;
    std::function<std::string(const std::string&)> answerCloudOffer_;

    std::unique_ptr<SessionService> sessionService_;
    std::unique_ptr<EndpointService> endpointService_;
    std::unique_ptr<DeviceService> deviceService_;
    std::unique_ptr<CloudService> cloudService_;
};

} // namespace tolvane::test
