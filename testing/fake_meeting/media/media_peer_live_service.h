#pragma once

// The node agent's live meeting service over real media: an in-process webrtcbin peer that offers
// a test tone and receives the app's microphone, its offer, answer and candidates carried by the
// service's calls, loopback only. The watch tells the peer's candidates, READY once the media is
// connected, and while recording the sample subtitles one after another. Used by the end-to-end
// recording test and by the demo node agent.
//
//   MediaPeerLiveService live({"大家好"}, std::chrono::milliseconds(1500));
//   server.addService(&live);

#include "testing/fake_media_peer/fake_media_peer.h"

#include "brivanta/facade/meeting/meeting_live.grpc.pb.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

class MediaPeerLiveService : public brivanta::facade::meeting::MeetingLiveService::Service {
public:
    // One subtitle per `interval` while recording, in order; the list is not repeated.
    explicit MediaPeerLiveService(std::vector<std::string> subtitles, std::chrono::milliseconds interval);

    grpc::Status CreateMeetingLiveSession(grpc::ServerContext*, const brivanta::facade::meeting::CreateMeetingLiveSessionRequest* request,
        brivanta::facade::meeting::CreateMeetingLiveSessionResponse* reply) override;
    grpc::Status SetMeetingLiveRemoteDescription(grpc::ServerContext*,
        const brivanta::facade::meeting::SetMeetingLiveRemoteDescriptionRequest* request,
        brivanta::facade::meeting::MeetingLiveSessionResponse* reply) override;
    grpc::Status AddMeetingLiveRemoteIceCandidate(grpc::ServerContext*,
        const brivanta::facade::meeting::AddMeetingLiveRemoteIceCandidateRequest* request,
        brivanta::facade::meeting::MeetingLiveSessionResponse* reply) override;
    grpc::Status ControlMeetingLiveSession(grpc::ServerContext*, const brivanta::facade::meeting::ControlMeetingLiveSessionRequest* request,
        brivanta::facade::meeting::MeetingLiveSessionResponse* reply) override;
    grpc::Status WatchMeetingLiveSession(grpc::ServerContext* context, const brivanta::facade::meeting::WatchMeetingLiveSessionRequest*,
        grpc::ServerWriter<brivanta::facade::meeting::MeetingLiveEvent>* writer) override;

    // The peer of the current session (a new one per session); only once a session was created.
    FakeMediaPeer& peer();
    int subtitlesSent() const { return subtitlesSent_.load(); }

private:
    brivanta::facade::meeting::MeetingLiveSessionSnapshot snapshot(brivanta::facade::meeting::MeetingLiveSessionState state);
    void push(brivanta::facade::meeting::MeetingLiveEvent event);
    void pushLocked(brivanta::facade::meeting::MeetingLiveEvent event);
    brivanta::facade::meeting::MeetingLiveEvent nextSubtitle();
    // The current session's peer, held for the call: a new session may replace it meanwhile. None
    // before the first session.
    std::shared_ptr<FakeMediaPeer> sessionPeer();

    const std::vector<std::string> subtitles_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::shared_ptr<FakeMediaPeer> peer_;
    std::string meetingId_;
    std::deque<brivanta::facade::meeting::MeetingLiveEvent> events_;
    std::uint64_t sequence_ = 0;
    std::uint64_t candidateRevision_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
    bool recording_ = false;
    std::atomic<int> subtitlesSent_{0};
};

} // namespace tolvane::test
