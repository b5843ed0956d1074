/*
 * Implements the node's session, endpoint and device services, the scripting methods tests call,
 * and the event feed behind both watch streams. A typical handler logs its request, takes a
 * scripted failure if there is one, copies the callbacks it needs under the mutex, runs them
 * unlocked and answers with the snapshot from advance. Creating a session goes through
 * resetSession and then openSession, in that order. Pushed events wait in a feed with its own
 * mutex until a watch handler writes them out.
 */
#include "testing/fake_voice/fake_voice_node.h"

#include "testing/fake_node_agent/cancel_poll.h"

#include "testing/fake_voice/fake_voice_cloud_service.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <chrono>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

// Holds the handler's thread for the whole life of the stream. An event is removed from the queue
// when it is written, so two watches open at once would share the events between them instead of
// each getting a copy.
template <class Event>
grpc::Status EventFeed<Event>::play(grpc::ServerContext* context, grpc::ServerWriter<Event>* writer)
{
    std::unique_lock lock(mutex_);
    ++watchers_;
    CancelPoll poll;
    while (true) {
        // The queue is emptied before the end flag is looked at, so events pushed before end() are
        // still delivered: push A, push B, end() writes A and B and then returns OK.
        while (!events_.empty()) {
            Event event = std::move(events_.front());
            events_.pop_front();
            // Write can block on a slow client. Without the lock held, push, end and reset can go
            // on meanwhile, and the loop looks at the queue afresh after locking again.
            lock.unlock();
            writer->Write(event);
            lock.lock();
        }
        if (ended_ || context->IsCancelled()) {
            break;
        }
        // Cancelling a call does not signal the condition variable, so the wait needs a timeout
        // for the cancellation to be noticed. Waking early does no harm, as the loop checks
        // everything again.
        changed_.wait_for(lock, poll.next());
    }
    --watchers_;
    return grpc::Status::OK;
}

// The template's body lives in this source file, so each event type needs its instantiation here.
// A feed of another type would fail to link without one.
template class EventFeed<sp::VoiceRealtimeSessionEvent>;
template class EventFeed<sp::AudioRouterDeviceEvent>;

namespace {

// The reply given until setCapabilities replaces it as a whole. Opus is announced as 48000 Hz with
// 2 channels, the form its RTP mapping uses (opus/48000/2).
sp::GetVoiceRealtimeCapabilitiesResponse defaultCapabilities()
{
    sp::GetVoiceRealtimeCapabilitiesResponse reply;
    auto* capabilities = reply.mutable_capabilities();
    capabilities->set_available(true);
    capabilities->set_full_duplex(true);
    capabilities->mutable_opus()->set_mime_type("audio/opus");
    capabilities->mutable_opus()->set_clock_rate_hz(48000);
    capabilities->mutable_opus()->set_channels(2);
    capabilities->set_cloud_configured(true);
    capabilities->add_cloud_protocols(sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME);
    return reply;
}

} // namespace

// Works on the one held session. The session id in a request is logged with it but not compared,
// so a call with an old id acts on the current session.
class FakeVoiceNode::SessionService final : public sp::VoiceRealtimeSessionService::Service {
public:
    explicit SessionService(FakeVoiceNode& node) : node_(node) {}

    grpc::Status GetVoiceRealtimeCapabilities(grpc::ServerContext*, const sp::GetVoiceRealtimeCapabilitiesRequest*,
        sp::GetVoiceRealtimeCapabilitiesResponse* reply) override
    {
        if (auto failure = node_.takeFailure("GetVoiceRealtimeCapabilities")) {
            return *failure;
        }
        std::lock_guard lock(node_.mutex_);
        *reply = node_.capabilities_;
        return grpc::Status::OK;
    }

    grpc::Status CreateVoiceRealtimeSession(grpc::ServerContext*, const sp::CreateVoiceRealtimeSessionRequest* request,
        sp::CreateVoiceRealtimeSessionResponse* reply) override
    {
        node_.creates.add(*request);
        // Checked before resetSession, so a create that fails leaves the previous session and its
        // queued events untouched.
        if (auto failure = node_.takeFailure("CreateVoiceRealtimeSession")) {
            return *failure;
        }
        node_.resetSession();
        std::function<std::string()> offer;
        std::function<void(Snapshot&)> shape;
        {
            std::lock_guard lock(node_.mutex_);
            offer = node_.offerSdp_;
            shape = node_.shapeSessions_;
            for (const auto& server : node_.iceServers_) {
                *reply->add_ice_servers() = server;
            }
        }
        // Runs without the lock and after the reset, so the callback may push local candidates.
        // They get sequences from 1 and wait in the feed until a watch opens. The new session is
        // not open yet, so snapshot() still returns the earlier one here.
        const std::string sdp = offer ? offer() : std::string("v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\n");
        *reply->mutable_session() = node_.openSession(request->config().purpose(), request->config().project_id(),
            request->config().thread_id(), [&shape](Snapshot& s) {
                // openSession calls its function unconditionally, and calling an empty
                // std::function throws, hence this wrapper. The test's shape runs with the node's
                // mutex held and must not call its locking methods.
                if (shape) {
                    shape(s);
                }
            });
        auto* description = reply->mutable_local_offer();
        description->set_type(sp::VOICE_REALTIME_SDP_TYPE_OFFER);
        description->set_sdp(sdp);
        // The same generation that offerGeneration returns and pushLocalCandidate puts on its
        // candidates. The three have to change together.
        description->set_negotiation_generation("n-1");
        return grpc::Status::OK;
    }

    grpc::Status SetVoiceRealtimeRemoteDescription(grpc::ServerContext*,
        const sp::SetVoiceRealtimeRemoteDescriptionRequest* request, Snapshot* reply) override
    {
        node_.answers.add(*request);
        if (auto failure = node_.takeFailure("SetVoiceRealtimeRemoteDescription")) {
            return *failure;
        }
        std::function<void(const std::string&)> take;
        {
            std::lock_guard lock(node_.mutex_);
            take = node_.takeAnswer_;
        }
        // The callback sees the answer before the revision moves on. The empty change passed to
        // advance then raises the revision and nothing else, for example from 1 at creation to 2.
        if (take) {
            take(request->remote_description().sdp());
        }
        *reply = node_.advance({});
        return grpc::Status::OK;
    }

    grpc::Status AddVoiceRealtimeRemoteIceCandidate(grpc::ServerContext*,
        const sp::AddVoiceRealtimeRemoteIceCandidateRequest* request, Snapshot* reply) override
    {
        node_.candidates.add(*request);
        if (auto failure = node_.takeFailure("AddVoiceRealtimeRemoteIceCandidate")) {
            return *failure;
        }
        std::function<void(const sp::VoiceRealtimeIceCandidate&)> take;
        {
            std::lock_guard lock(node_.mutex_);
            take = node_.takeCandidate_;
        }
        // Each accepted candidate raises the revision too: after creation (1) and the answer (2),
        // the first candidate gives 3.
        if (take) {
            take(request->candidate());
        }
        *reply = node_.advance({});
        return grpc::Status::OK;
    }

    grpc::Status ControlVoiceRealtimeSession(grpc::ServerContext*, const sp::ControlVoiceRealtimeSessionRequest* request,
        Snapshot* reply) override
    {
        // The requested control is recorded but not applied. Only the revision changes, and a test
        // that wants another state sets it through update.
        node_.controls.add(*request);
        if (auto failure = node_.takeFailure("ControlVoiceRealtimeSession")) {
            return *failure;
        }
        *reply = node_.advance({});
        return grpc::Status::OK;
    }

    grpc::Status WatchVoiceRealtimeSession(grpc::ServerContext* context, const sp::WatchVoiceRealtimeSessionRequest* request,
        grpc::ServerWriter<sp::VoiceRealtimeSessionEvent>* writer) override
    {
        node_.watches.add(*request);
        if (auto failure = node_.takeFailure("WatchVoiceRealtimeSession")) {
            return *failure;
        }
        // Events pushed before the watch opened are still queued and go out first.
        return node_.events_.play(context, writer);
    }

    grpc::Status CloseVoiceRealtimeSession(grpc::ServerContext*, const sp::CloseVoiceRealtimeSessionRequest* request,
        Snapshot* reply) override
    {
        node_.closes.add(*request);
        if (auto failure = node_.takeFailure("CloseVoiceRealtimeSession")) {
            return *failure;
        }
        *reply = node_.advance([](Snapshot& s) { s.set_state(sp::VOICE_REALTIME_SESSION_STATE_CLOSED); });
        // Ends the feed after the snapshot is marked closed, so whoever sees the stream end
        // already finds CLOSED in snapshot().
        node_.events_.end();
        return grpc::Status::OK;
    }

private:
    FakeVoiceNode& node_;
};

class FakeVoiceNode::EndpointService final : public sp::VoiceRealtimeEndpointService::Service {
public:
    explicit EndpointService(FakeVoiceNode& node) : node_(node) {}

    grpc::Status ReportVoiceRealtimeEndpoint(grpc::ServerContext*, const sp::ReportVoiceRealtimeEndpointRequest* request,
        Snapshot* reply) override
    {
        node_.reports.add(*request);
        if (auto failure = node_.takeFailure("ReportVoiceRealtimeEndpoint")) {
            return *failure;
        }
        // Stays in force for a report that carries no ready part, so such a report fails the
        // session and runs no callback.
        sp::VoiceRealtimeSessionState state = sp::VOICE_REALTIME_SESSION_STATE_FAILED;
        std::function<void()> ready;
        bool cloudReady = false;
        if (request->has_ready()) {
            std::lock_guard lock(node_.mutex_);
            state = node_.readyState_;
            ready = node_.onReady_;
            cloudReady = node_.cloudReadyOnReport_;
        }
        *reply = node_.advance([state, cloudReady](Snapshot& s) {
            s.set_state(state);
            // Calling mutable_cloud_route on a session without a route would create one, so the
            // presence check keeps local sessions free of it.
            if (cloudReady && s.has_cloud_route()) {
                s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_READY);
            }
        });
        // Runs with the reply filled and the lock released, so the callback sees the new state and
        // may push events. The handler has not returned yet, so a slow callback delays the reply.
        if (ready) {
            ready();
        }
        return grpc::Status::OK;
    }

private:
    FakeVoiceNode& node_;
};

// Keeps the reported devices and the chosen settings in the node. They do not belong to a voice
// session, and resetSession leaves them alone.
class FakeVoiceNode::DeviceService final : public sp::AudioRouterDeviceService::Service {
public:
    explicit DeviceService(FakeVoiceNode& node) : node_(node) {}

    grpc::Status ReportRemoteAudioRouterTopology(grpc::ServerContext*,
        const sp::ReportRemoteAudioRouterTopologyRequest* request, sp::ReportRemoteAudioRouterTopologyResponse* reply) override
    {
        node_.topologies.add(*request);
        if (auto failure = node_.takeFailure("ReportRemoteAudioRouterTopology")) {
            return *failure;
        }
        // Taken only after takeFailure, which locks the same non-recursive mutex.
        std::lock_guard lock(node_.mutex_);
        node_.deviceGeneration_ = request->device_generation();
        node_.devices_.assign(request->devices().begin(), request->devices().end());
        // Revision 0 means that no settings exist yet. The first report creates revision 1 with
        // the system defaults, and later reports replace the devices but keep the selection. An
        // update made before any report also leads to revision 1, so its choice is not
        // overwritten.
        if (node_.deviceSettings_.revision() == 0) {
            node_.deviceSettings_.set_revision(1);
            node_.deviceSettings_.mutable_input()->set_kind(sp::AUDIO_ROUTER_DEVICE_KIND_INPUT);
            node_.deviceSettings_.mutable_input()->set_mode(sp::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
            node_.deviceSettings_.mutable_output()->set_kind(sp::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
            node_.deviceSettings_.mutable_output()->set_mode(sp::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
        }
        reply->set_device_generation(request->device_generation());
        for (const auto& device : node_.devices_) {
            *reply->mutable_snapshot()->add_devices() = device;
        }
        *reply->mutable_snapshot()->mutable_settings() = node_.deviceSettings_;
        return grpc::Status::OK;
    }

    grpc::Status UpdateAudioRouterDeviceSettings(grpc::ServerContext*,
        const sp::UpdateAudioRouterDeviceSettingsRequest* request, sp::GetAudioRouterDeviceSettingsResponse* reply) override
    {
        node_.deviceUpdates.add(*request);
        if (auto failure = node_.takeFailure("UpdateAudioRouterDeviceSettings")) {
            return *failure;
        }
        std::lock_guard lock(node_.mutex_);
        // Input and output are both replaced, whatever they held, and the revision rises by one:
        // the defaults at 1 become 2 after the first update.
        node_.deviceSettings_.set_revision(node_.deviceSettings_.revision() + 1);
        *node_.deviceSettings_.mutable_input() = request->input();
        *node_.deviceSettings_.mutable_output() = request->output();
        *reply->mutable_settings() = node_.deviceSettings_;
        return grpc::Status::OK;
    }

    grpc::Status WatchAudioRouterDeviceEvents(grpc::ServerContext* context,
        const sp::WatchAudioRouterDeviceEventsRequest*, grpc::ServerWriter<sp::AudioRouterDeviceEvent>* writer) override
    {
        if (auto failure = node_.takeFailure("WatchAudioRouterDeviceEvents")) {
            return *failure;
        }
        sp::AudioRouterDeviceEvent first;
        {
            std::lock_guard lock(node_.mutex_);
            // Every watch starts with sequence 1 for its snapshot, which leaves 2 and up for the
            // events the test numbers itself.
            first.set_sequence(1);
            first.set_device_generation(node_.deviceGeneration_);
            for (const auto& device : node_.devices_) {
                *first.mutable_snapshot()->add_devices() = device;
            }
            *first.mutable_snapshot()->mutable_settings() = node_.deviceSettings_;
        }
        // Written before play, so the snapshot precedes any queued device event, and outside the
        // lock because Write can block.
        writer->Write(first);
        return node_.deviceEvents.play(context, writer);
    }

private:
    FakeVoiceNode& node_;
};

// The services only store the reference while the node is still being built. They are declared
// last in the class, so they are destroyed before the state they refer to.
FakeVoiceNode::FakeVoiceNode()
    : capabilities_(defaultCapabilities()), sessionService_(std::make_unique<SessionService>(*this)),
      endpointService_(std::make_unique<EndpointService>(*this)), deviceService_(std::make_unique<DeviceService>(*this)),
      cloudService_(std::make_unique<CloudService>(*this))
{
}

// Wakes open watches so that their handlers return instead of waiting for events that can no
// longer come.
FakeVoiceNode::~FakeVoiceNode()
{
    events_.end();
    deviceEvents.end();
}

// Passes raw pointers and keeps ownership, so the node has to outlive the server's use of its
// services.
void FakeVoiceNode::registerOn(FakeNodeAgentServer& server)
{
    server.addService(sessionService_.get());
    server.addService(endpointService_.get());
    server.addService(deviceService_.get());
    server.addService(cloudService_.get());
}

// Read when a session is opened. A session that is already held keeps the ids and revisions it was
// created with.
void FakeVoiceNode::setAuthority(FakeVoiceAuthority authority)
{
    std::lock_guard lock(mutex_);
    authority_ = std::move(authority);
}

void FakeVoiceNode::setCapabilities(sp::GetVoiceRealtimeCapabilitiesResponse reply)
{
    std::lock_guard lock(mutex_);
    capabilities_ = std::move(reply);
}

void FakeVoiceNode::setIceServers(std::vector<sp::VoiceRealtimeIceServer> servers)
{
    std::lock_guard lock(mutex_);
    iceServers_ = std::move(servers);
}

void FakeVoiceNode::setOfferSdp(std::function<std::string()> offer)
{
    std::lock_guard lock(mutex_);
    offerSdp_ = std::move(offer);
}

// Handlers copy the callback before running it, so replacing it during a call takes effect from
// the next one.
void FakeVoiceNode::onAnswer(std::function<void(const std::string&)> take)
{
    std::lock_guard lock(mutex_);
    takeAnswer_ = std::move(take);
}

void FakeVoiceNode::onRemoteCandidate(std::function<void(const sp::VoiceRealtimeIceCandidate&)> take)
{
    std::lock_guard lock(mutex_);
    takeCandidate_ = std::move(take);
}

void FakeVoiceNode::onEndpointReady(std::function<void()> ready)
{
    std::lock_guard lock(mutex_);
    onReady_ = std::move(ready);
}

// Holds one failure per method, and a second one set before the first is used replaces it. The
// name must match the handler's own string exactly, or the entry stays unused.
void FakeVoiceNode::failNext(const std::string& method, grpc::Status status)
{
    std::lock_guard lock(mutex_);
    failures_[method] = std::move(status);
}

void FakeVoiceNode::shapeSessions(std::function<void(Snapshot&)> shape)
{
    std::lock_guard lock(mutex_);
    shapeSessions_ = std::move(shape);
}

void FakeVoiceNode::setReadyState(sp::VoiceRealtimeSessionState state)
{
    std::lock_guard lock(mutex_);
    readyState_ = state;
}

// Removes the failure as it returns it: after one failNext, the first call fails and the second
// goes through.
std::optional<grpc::Status> FakeVoiceNode::takeFailure(const std::string& method)
{
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(method);
    if (found == failures_.end()) {
        return std::nullopt;
    }
    grpc::Status status = found->second;
    failures_.erase(found);
    return status;
}

void FakeVoiceNode::resetSession()
{
    // A new session's events start afresh, before the offer's candidates are pushed.
    std::lock_guard lock(mutex_);
    ++sessions_;
    sequence_ = 0;
    nodeCandidateRevision_ = 0;
    // Locks the feed's mutex while holding the node's. The feed never takes the node's mutex, so
    // the two are always locked in this order and cannot deadlock.
    events_.reset();
}

// Relies on resetSession having run first. Without it the new session would repeat the previous id
// and go on with its event sequence.
FakeVoiceNode::Snapshot FakeVoiceNode::openSession(sp::VoiceRealtimePurpose purpose, const std::string& projectId,
    const std::string& threadId, const std::function<void(Snapshot&)>& shape)
{
    std::lock_guard lock(mutex_);
    Snapshot s;
    s.set_session_id("voice-session-" + std::to_string(sessions_));
    // The same for every session, so sessions differ by their id alone: voice-session-1,
    // voice-session-2 and so on.
    s.set_session_generation("gen-1");
    s.set_state(sp::VOICE_REALTIME_SESSION_STATE_NEGOTIATING);
    s.set_purpose(purpose);
    s.set_revision(1);
    auto* authority = s.mutable_authority();
    authority->set_user_id("user-1");
    authority->set_node_id("node-1");
    authority->set_space_id(authority_.spaceId);
    authority->set_space_revision(authority_.spaceRevision);
    authority->mutable_profile_authority()->set_profile_id(authority_.profileId);
    authority->mutable_profile_authority()->set_generation(authority_.profileGeneration);
    auto* workspace = s.mutable_workspace();
    workspace->set_project_id(projectId);
    workspace->set_thread_id(threadId);
    workspace->set_space_id(authority_.spaceId);
    s.mutable_negotiated_audio_processing()->set_duplex_mode(sp::VOICE_REALTIME_DUPLEX_MODE_FULL_DUPLEX);
    // Runs last so that it can override any of the values above. Unlike the change given to
    // advance, it must not be empty.
    shape(s);
    snapshot_ = s;
    return s;
}

// Raises the revision before it applies the change, so the change sees the new number. It runs
// with the mutex held, so calling snapshot, push or update from inside it would deadlock. The
// result is a copy and does not follow later changes.
FakeVoiceNode::Snapshot FakeVoiceNode::advance(const std::function<void(Snapshot&)>& change)
{
    std::lock_guard lock(mutex_);
    snapshot_.set_revision(snapshot_.revision() + 1);
    if (change) {
        change(snapshot_);
    }
    return snapshot_;
}

FakeVoiceNode::Snapshot FakeVoiceNode::snapshot() const
{
    std::lock_guard lock(mutex_);
    return snapshot_;
}

void FakeVoiceNode::push(Event event)
{
    {
        std::lock_guard lock(mutex_);
        // Overwrites any sequence the caller set. The first event after a reset gets 1.
        event.set_sequence(++sequence_);
    }
    events_.push(std::move(event));
}

// Leaves the counter alone, which lets a test send gaps or repeats: after push gave 3, a raw event
// numbered 9 is followed by 4 from the next push.
void FakeVoiceNode::pushRaw(Event event)
{
    events_.push(std::move(event));
}

void FakeVoiceNode::pushFinalTranscript(const std::string& inputTurnId, const std::string& text)
{
    Event event;
    event.mutable_final_transcript()->set_input_turn_id(inputTurnId);
    event.mutable_final_transcript()->set_transcript(text);
    push(std::move(event));
}

void FakeVoiceNode::pushInterimTranscript(const std::string& inputTurnId, const std::string& text)
{
    Event event;
    event.mutable_interim_transcript()->set_input_turn_id(inputTurnId);
    event.mutable_interim_transcript()->set_transcript(text);
    push(std::move(event));
}

void FakeVoiceNode::pushLocalCandidate(const std::string& candidate, const std::string& mid, std::uint32_t index, bool end)
{
    Event event;
    auto* wire = event.mutable_local_ice_candidate();
    wire->set_candidate(candidate);
    wire->set_sdp_mid(mid);
    wire->set_sdp_mline_index(index);
    wire->set_end_of_candidates(end);
    wire->set_ice_generation("n-1");
    {
        // Candidates have their own count beside the event sequence: a transcript followed by a
        // candidate gives that candidate sequence 2 but revision 1. The lock ends with this block
        // because push takes it again.
        std::lock_guard lock(mutex_);
        wire->set_candidate_revision(++nodeCandidateRevision_);
    }
    push(std::move(event));
}

// Queued events are still written first. The feed stays ended until the next session resets it, so
// a watch reopened before then writes what is queued and returns.
void FakeVoiceNode::endWatch()
{
    events_.end();
}

int FakeVoiceNode::openWatches() const
{
    return events_.watchers();
}

void FakeVoiceNode::editPrepared(std::function<void(sp::PrepareCloudVoiceSessionResponse&)> edit)
{
    std::lock_guard lock(mutex_);
    editPrepared_ = std::move(edit);
}

void FakeVoiceNode::editConnected(std::function<void(sp::ConnectCloudVoiceSessionResponse&)> edit)
{
    std::lock_guard lock(mutex_);
    editConnected_ = std::move(edit);
}

// With false, a ready report changes the session's state but not the route's readiness, and the
// test can step that itself through setCloudReadiness.
void FakeVoiceNode::setCloudReadyOnReport(bool ready)
{
    std::lock_guard lock(mutex_);
    cloudReadyOnReport_ = ready;
}

void FakeVoiceNode::onCloudOffer(std::function<std::string(const std::string&)> answer)
{
    std::lock_guard lock(mutex_);
    answerCloudOffer_ = std::move(answer);
}

// Pushes no event; the returned snapshot is there for the test to announce. On a session without a
// cloud route this creates one.
FakeVoiceNode::Snapshot FakeVoiceNode::setCloudReadiness(sp::VoiceCloudReadinessState readiness)
{
    return advance([readiness](Snapshot& s) { s.mutable_cloud_route()->set_readiness(readiness); });
}

} // namespace tolvane::test
