/*
 * Serves one live meeting session at a time around a current peer and a single queue of outgoing
 * events, both guarded by one mutex. Creating a session replaces the peer and resets the queue and
 * its counters; the answer and candidate calls then feed that peer, and the control call switches
 * recording on or off. The watch call does the ongoing work: it polls the peer, queues candidates,
 * readiness and subtitles, and writes the queue to the client. Nothing runs in the background, so
 * without a watch no subtitle is queued.
 */
#include "testing/fake_meeting/media/media_peer_live_service.h"

namespace tolvane::test {

namespace mt = brivanta::facade::meeting;
namespace sp = brivanta::facade::speech;

MediaPeerLiveService::MediaPeerLiveService(std::vector<std::string> subtitles, std::chrono::milliseconds interval)
    : subtitles_(std::move(subtitles)), interval_(interval)
{
}

// The reference does not keep the peer alive: it holds until the next CreateMeetingLiveSession
// replaces the peer.
FakeMediaPeer& MediaPeerLiveService::peer()
{
    return *sessionPeer();
}

std::shared_ptr<FakeMediaPeer> MediaPeerLiveService::sessionPeer()
{
    std::lock_guard lock(mutex_);
    return peer_;
}

namespace {

grpc::Status noSession()
{
    return grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "no live session");
}

} // namespace

// The caller must hold mutex_, since this raises revision_. The revision is not reset by a new
// session, so it keeps rising for the life of the service. The session id is fixed, so only the
// generation tells sessions apart: "gen-1", then "gen-2".
mt::MeetingLiveSessionSnapshot MediaPeerLiveService::snapshot(mt::MeetingLiveSessionState state)
{
    mt::MeetingLiveSessionSnapshot s;
    s.set_session_id("live-1");
    s.set_session_generation("gen-" + std::to_string(generation_));
    s.set_meeting_id(meetingId_);
    s.set_revision(++revision_);
    s.set_state(state);
    return s;
}

// For callers that do not hold mutex_. The mutex is not recursive, so code already under the lock
// must use pushLocked instead.
void MediaPeerLiveService::push(mt::MeetingLiveEvent event)
{
    std::lock_guard lock(mutex_);
    pushLocked(std::move(event));
}

// Numbering and appending happen under the same hold of mutex_, so queue order and sequence order
// agree. The first event of a session gets sequence 1.
void MediaPeerLiveService::pushLocked(mt::MeetingLiveEvent event)
{
    event.set_sequence(++sequence_);
    events_.push_back(std::move(event));
    ready_.notify_all();
}

// The caller holds mutex_ and has checked that a subtitle is left, as the index is not checked
// here. Index 0 gives "live-u1" with sequence 1; this sequence counts subtitles, apart from the
// event sequence set in pushLocked.
mt::MeetingLiveEvent MediaPeerLiveService::nextSubtitle()
{
    const int index = subtitlesSent_.fetch_add(1);
    mt::MeetingLiveEvent event;
    auto* utterance = event.mutable_subtitle()->mutable_utterance();
    utterance->set_meeting_id(meetingId_);
    utterance->set_utterance_id("live-u" + std::to_string(index + 1));
    utterance->set_sequence(index + 1);
    utterance->set_text(subtitles_[static_cast<std::size_t>(index)]);
    event.mutable_subtitle()->set_source_final(true);
    return event;
}

grpc::Status MediaPeerLiveService::CreateMeetingLiveSession(grpc::ServerContext*, const mt::CreateMeetingLiveSessionRequest* request,
    mt::CreateMeetingLiveSessionResponse* reply)
{
    std::shared_ptr<FakeMediaPeer> peer;
    {
        std::lock_guard lock(mutex_);
        // A new session: a new peer, numbering and subtitles from the start.
        peer_ = std::make_shared<FakeMediaPeer>(FakeMediaPeer::Role::offerer);
        // This local share keeps the peer alive for createOffer below, even if another create call
        // replaces peer_ once the lock is released.
        peer = peer_;
        // Handed over by the watch below, which holds the lock.
        peer->onLocalCandidate = [this](unsigned line, const std::string& candidate) {
            mt::MeetingLiveEvent event;
            auto* c = event.mutable_local_ice_candidate();
            c->set_candidate(candidate);
            c->set_sdp_mid("0");
            c->set_sdp_mline_index(line);
            c->set_candidate_revision(++candidateRevision_);
            pushLocked(std::move(event));
        };
        meetingId_ = request->config().meeting_id();
        // Must come before the snapshot below, which reads the generation.
        ++generation_;
        // Events left from the previous session must go before the numbering restarts, or the
        // watch would mix the two.
        events_.clear();
        sequence_ = 0;
        candidateRevision_ = 0;
        recording_ = false;
        subtitlesSent_ = 0;
        *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
    }
    reply->mutable_local_offer()->set_type(sp::VOICE_REALTIME_SDP_TYPE_OFFER);
    reply->mutable_local_offer()->set_sdp(peer->createOffer());
    reply->mutable_local_offer()->set_negotiation_generation("neg-1");
    return grpc::Status::OK;
}

// Uses its own share of the peer, without the lock, and takes the lock only for the snapshot. The
// reply says NEGOTIATING; READY is told by the watch.
grpc::Status MediaPeerLiveService::SetMeetingLiveRemoteDescription(grpc::ServerContext*,
    const mt::SetMeetingLiveRemoteDescriptionRequest* request, mt::MeetingLiveSessionResponse* reply)
{
    const std::shared_ptr<FakeMediaPeer> peer = sessionPeer();
    if (!peer)
        return noSession();
    peer->setAnswer(request->description().sdp());
    std::lock_guard lock(mutex_);
    *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
    return grpc::Status::OK;
}

grpc::Status MediaPeerLiveService::AddMeetingLiveRemoteIceCandidate(grpc::ServerContext*,
    const mt::AddMeetingLiveRemoteIceCandidateRequest* request, mt::MeetingLiveSessionResponse* reply)
{
    const std::shared_ptr<FakeMediaPeer> peer = sessionPeer();
    if (!peer)
        return noSession();
    const auto& candidate = request->candidate();
    // The end of candidates is passed on as an empty string, whatever text the request carries.
    peer->addRemoteCandidate(candidate.sdp_mline_index(), candidate.end_of_candidates() ? "" : candidate.candidate());
    std::lock_guard lock(mutex_);
    *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
    return grpc::Status::OK;
}

grpc::Status MediaPeerLiveService::ControlMeetingLiveSession(grpc::ServerContext*, const mt::ControlMeetingLiveSessionRequest* request,
    mt::MeetingLiveSessionResponse* reply)
{
    std::lock_guard lock(mutex_);
    switch (request->type()) {
    case mt::MEETING_LIVE_CONTROL_TYPE_FINISH:
        // Subtitles stop but their count stays, so a later start goes on with the next line
        // instead of the first.
        recording_ = false;
        *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_COMPLETED);
        break;
    case mt::MEETING_LIVE_CONTROL_TYPE_PAUSE:
        recording_ = false;
        *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_PAUSED);
        break;
    // Every control type other than finish and pause starts or resumes recording.
    default:
        recording_ = true;
        *reply->mutable_session() = snapshot(mt::MEETING_LIVE_SESSION_STATE_RECORDING);
        ready_.notify_all();
        break;
    }
    return grpc::Status::OK;
}

grpc::Status MediaPeerLiveService::WatchMeetingLiveSession(grpc::ServerContext* context, const mt::WatchMeetingLiveSessionRequest*,
    grpc::ServerWriter<mt::MeetingLiveEvent>* writer)
{
    // Local to this call, so each watch tells READY for itself.
    bool toldReady = false;
    // Due at once, so the first subtitle goes out as soon as recording is seen.
    auto nextSubtitleAt = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!context->IsCancelled()) {
        if (peer_) {
            // Runs under mutex_, which is why the candidate callback calls pushLocked.
            peer_->deliverLocalCandidates();
        }
        if (!toldReady && peer_ && peer_->connected()) {
            toldReady = true;
            mt::MeetingLiveEvent event;
            *event.mutable_snapshot() = snapshot(mt::MEETING_LIVE_SESSION_STATE_READY);
            pushLocked(std::move(event));
        }
        const auto now = std::chrono::steady_clock::now();
        if (recording_ && now >= nextSubtitleAt && subtitlesSent_.load() < static_cast<int>(subtitles_.size())) {
            pushLocked(nextSubtitle());
            // Counted from now and not from the previous due time, so a late pass or a long pause
            // is followed by one subtitle and not a burst.
            nextSubtitleAt = now + interval_;
        }
        // Woken by a new event or a control; the short bound only looks again at the peer, the
        // subtitle pace and the cancel.
        ready_.wait_for(lock, std::chrono::milliseconds(20), [this] { return !events_.empty(); });
        while (!events_.empty()) {
            // Moved out of the queue before unlocking, because a new session may clear the queue
            // during the write.
            mt::MeetingLiveEvent next = std::move(events_.front());
            events_.pop_front();
            // Write can block on a slow client; the other calls need the mutex meanwhile.
            lock.unlock();
            const bool written = writer->Write(next);
            lock.lock();
            if (!written)
                return grpc::Status::CANCELLED;
        }
    }
    return grpc::Status::CANCELLED;
}

} // namespace tolvane::test
