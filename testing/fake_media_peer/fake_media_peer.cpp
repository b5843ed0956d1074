/*
 * Runs one end of a WebRTC call on GStreamer's webrtcbin: it sends a test tone, exchanges session
 * descriptions and candidates with the other side, and counts the media buffers that arrive. The
 * offerer calls createOffer and later setAnswer, while the answering side calls answerOffer.
 * Candidates are collected on webrtcbin's threads and wait under the mutex until
 * deliverLocalCandidates hands them out. Only loopback addresses are used, so both ends must run
 * on the same machine.
 */
#include "testing/fake_media_peer/fake_media_peer.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <stdexcept>

namespace tolvane::test {

namespace {

// Turns webrtcbin's asynchronous create-offer or create-answer into a blocking call. The caller
// owns the result and must free it.
GstWebRTCSessionDescription* waitForDescription(GstElement* webrtc, const char* action, const char* field)
{
    GstPromise* promise = gst_promise_new();
    g_signal_emit_by_name(webrtc, action, nullptr, promise);
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED) {
        gst_promise_unref(promise);
        throw std::runtime_error(std::string("webrtcbin did not answer ") + action);
    }
    const GstStructure* reply = gst_promise_get_reply(promise);
    GstWebRTCSessionDescription* description = nullptr;
    // Takes a copy of the description, because the reply belongs to the promise and goes away with
    // the unref below.
    gst_structure_get(reply, field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
    gst_promise_unref(promise);
    if (!description) {
        throw std::runtime_error(std::string("webrtcbin gave no description for ") + action);
    }
    return description;
}

void setDescription(GstElement* webrtc, const char* action, GstWebRTCSessionDescription* description)
{
    GstPromise* promise = gst_promise_new();
    g_signal_emit_by_name(webrtc, action, description, promise);
    // Blocks until webrtcbin has dealt with the description, so the next step of the negotiation
    // does not overtake it. The description stays the caller's to free.
    gst_promise_wait(promise);
    gst_promise_unref(promise);
}

std::string textOf(const GstWebRTCSessionDescription* description)
{
    gchar* text = gst_sdp_message_as_text(description->sdp);
    std::string sdp(text);
    g_free(text);
    return sdp;
}

GstWebRTCSessionDescription* parse(GstWebRTCSDPType type, const std::string& sdp)
{
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new_from_text(sdp.c_str(), &message);
    if (!message) {
        throw std::runtime_error("unparsable SDP");
    }
    // The new description takes over the message, so freeing the description frees both.
    return gst_webrtc_session_description_new(type, message);
}

bool loopbackCandidate(const std::string& candidate)
{
    // "candidate:<foundation> <component> <transport> <priority> <address> <port> typ ..."
    std::size_t field = 0;
    std::size_t start = 0;
    while (field < 4) {
        start = candidate.find(' ', start);
        if (start == std::string::npos) {
            return false;
        }
        ++start;
        ++field;
    }
    const std::size_t end = candidate.find(' ', start);
    // If the address ends the text, `end` is npos and substr simply takes the rest.
    return candidate.substr(start, end - start) == "127.0.0.1";
}

// Runs on a GStreamer streaming thread for each buffer, hence the atomic counter. Returning OK
// lets the buffer pass on.
GstPadProbeReturn countPacket(GstPad*, GstPadProbeInfo*, gpointer counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
    return GST_PAD_PROBE_OK;
}

} // namespace

FakeMediaPeer::FakeMediaPeer(Role role) : role_(role)
{
    if (!gst_is_initialized()) {
        gst_init(nullptr, nullptr);
    }
    const char* description = role == Role::offerer
        ? "webrtcbin name=peer bundle-policy=max-bundle "
          "audiotestsrc is-live=true wave=sine freq=440 ! audioconvert ! audioresample ! "
          "audio/x-raw,rate=48000,channels=2 ! opusenc ! rtpopuspay pt=111 ! "
          "application/x-rtp,media=audio,encoding-name=OPUS,payload=111 ! peer."
        : "webrtcbin name=peer bundle-policy=max-bundle "
          "audiotestsrc is-live=true wave=sine freq=660 ! audioconvert ! audioresample ! "
          "audio/x-raw,rate=48000,channels=2 ! opusenc ! rtpopuspay pt=111 ! "
          "application/x-rtp,media=audio,encoding-name=OPUS,payload=111 ! peer.";
    GError* error = nullptr;
    pipeline_ = gst_parse_launch(description, &error);
    if (!pipeline_) {
        std::string message = error ? error->message : "unknown";
        g_clear_error(&error);
        throw std::runtime_error("fake media peer pipeline: " + message);
    }
    // This returns a reference of its own, which the destructor releases separately from the
    // pipeline's.
    webrtc_ = gst_bin_get_by_name(GST_BIN(pipeline_), "peer");
    GstWebRTCICE* ice = nullptr;
    g_object_get(webrtc_, "ice-agent", &ice, nullptr);
    if (ice) {
        gboolean added = FALSE;
        // Naming an address keeps the agent from gathering on the machine's other interfaces. It
        // has to happen before negotiation starts the gathering.
        g_signal_emit_by_name(ice, "add-local-ip-address", "127.0.0.1", &added);
        gst_object_unref(ice);
    }
    // Connected before the pipeline plays, so no early candidate or pad is missed. The handlers
    // get the bare `this`, so the object must stay at its address until the destructor disconnects
    // them.
    g_signal_connect(webrtc_, "on-ice-candidate", G_CALLBACK(&FakeMediaPeer::onIceCandidate), this);
    g_signal_connect(webrtc_, "pad-added", G_CALLBACK(&FakeMediaPeer::onPadAdded), this);
    g_signal_connect(webrtc_, "notify::connection-state", G_CALLBACK(&FakeMediaPeer::onConnectionState), this);
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

FakeMediaPeer::~FakeMediaPeer()
{
    // Stopped first: going to NULL joins webrtcbin's threads, so no handler of this peer is running
    // or can start once the signals are let go.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    g_signal_handlers_disconnect_by_data(webrtc_, this);
    gst_object_unref(webrtc_);
    gst_object_unref(pipeline_);
}

std::string FakeMediaPeer::createOffer()
{
    // webrtcbin describes the codec from its sink pad's caps: offer once the tone's caps are there
    // (bounded), or the offer lacks the channel count.
    GstPad* sink = gst_element_get_static_pad(webrtc_, "sink_0");
    // At most 500 waits of 10 ms, about 5 seconds; after that the offer is made with whatever is
    // there.
    for (int i = 0; sink && i < 500 && !gst_pad_has_current_caps(sink); ++i) {
        g_usleep(10'000);
    }
    if (sink) {
        gst_object_unref(sink);
    }
    GstWebRTCSessionDescription* offer = waitForDescription(webrtc_, "create-offer", "offer");
    // Applying the offer locally lets candidate gathering begin. The text returned below is the
    // offer as created; candidates reach the other side through deliverLocalCandidates.
    setDescription(webrtc_, "set-local-description", offer);
    std::string sdp = textOf(offer);
    gst_webrtc_session_description_free(offer);
    std::lock_guard lock(mutex_);
    localSdp_ = sdp;
    return sdp;
}

// Completes the negotiation that createOffer began; text that cannot be parsed throws before
// webrtcbin is touched.
void FakeMediaPeer::setAnswer(const std::string& sdp)
{
    GstWebRTCSessionDescription* answer = parse(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    setDescription(webrtc_, "set-remote-description", answer);
    gst_webrtc_session_description_free(answer);
}

// The remote offer has to be applied first, since webrtcbin creates its answer from it.
std::string FakeMediaPeer::answerOffer(const std::string& offerSdp)
{
    GstWebRTCSessionDescription* offer = parse(GST_WEBRTC_SDP_TYPE_OFFER, offerSdp);
    setDescription(webrtc_, "set-remote-description", offer);
    gst_webrtc_session_description_free(offer);
    GstWebRTCSessionDescription* answer = waitForDescription(webrtc_, "create-answer", "answer");
    setDescription(webrtc_, "set-local-description", answer);
    gst_webrtc_session_description_free(answer);
    // Non-trickle: wait (bounded) for gathering, then read the description with its candidates.
    for (int i = 0; i < 500; ++i) {
        GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
        g_object_get(webrtc_, "ice-gathering-state", &state, nullptr);
        if (state == GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) {
            break;
        }
        g_usleep(10'000);
    }
    GstWebRTCSessionDescription* local = nullptr;
    // With the answer applied the negotiation is settled, so it is the current description rather
    // than a pending one. The property hands out a copy to free; if there is none, the result is
    // an empty string.
    g_object_get(webrtc_, "current-local-description", &local, nullptr);
    std::string sdp = local ? textOf(local) : std::string();
    if (local) {
        gst_webrtc_session_description_free(local);
    }
    std::lock_guard lock(mutex_);
    localSdp_ = sdp;
    return sdp;
}

void FakeMediaPeer::addRemoteCandidate(unsigned mlineIndex, const std::string& candidate)
{
    if (!candidate.empty() && !loopbackCandidate(candidate)) {
        std::lock_guard lock(mutex_);
        dropped_.push_back(candidate);
        return;
    }
    g_signal_emit_by_name(webrtc_, "add-ice-candidate", mlineIndex, candidate.empty() ? nullptr : candidate.c_str());
}

std::size_t FakeMediaPeer::deliverLocalCandidates()
{
    std::vector<std::pair<unsigned, std::string>> fresh;
    {
        std::lock_guard lock(mutex_);
        // `delivered_` counts the candidates already handed out: with 3 collected and 1 delivered,
        // this takes the last 2. They count as delivered even when no callback is set.
        fresh.assign(candidates_.begin() + static_cast<std::ptrdiff_t>(delivered_), candidates_.end());
        delivered_ = candidates_.size();
    }
    // Called without the mutex, so the callback may use this peer's locking methods and new
    // candidates can still be recorded meanwhile.
    if (onLocalCandidate) {
        for (const auto& [line, candidate] : fresh) {
            onLocalCandidate(line, candidate);
        }
    }
    return fresh.size();
}

bool FakeMediaPeer::waitForUndelivered(std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex_);
    // Returns at once if candidates are already waiting, and false if none turns up within the
    // bound.
    return gathered_.wait_for(lock, bound, [this] { return candidates_.size() > delivered_; });
}

std::vector<std::pair<unsigned, std::string>> FakeMediaPeer::localCandidates() const
{
    std::lock_guard lock(mutex_);
    return candidates_;
}

std::vector<std::string> FakeMediaPeer::droppedCandidates() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Runs on a webrtcbin thread, so it only stores the candidate and wakes waitForUndelivered; the
// test's thread delivers it later.
void FakeMediaPeer::onIceCandidate(GstElement*, unsigned mline, char* candidate, FakeMediaPeer* self)
{
    const std::string text = candidate ? candidate : "";
    {
        std::lock_guard lock(self->mutex_);
        self->candidates_.emplace_back(mline, text);
    }
    self->gathered_.notify_all();
}

void FakeMediaPeer::onPadAdded(GstElement*, GstPad* pad, FakeMediaPeer* self)
{
    // Only source pads carry media received from the other side.
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) {
        return;
    }
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // Without sync, buffers are taken as they arrive instead of at their clock time; without
    // async, the new sink does not hold up the pipeline's state while it waits for a first buffer.
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(self->pipeline_), sink);
    // The pipeline is already running, and an element added late does not follow its state by
    // itself.
    gst_element_sync_state_with_parent(sink);
    GstPad* sinkPad = gst_element_get_static_pad(sink, "sink");
    // Set before the pads are linked, so the first buffer is counted too.
    gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_BUFFER, &countPacket, &self->received_, nullptr);
    gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
}

void FakeMediaPeer::onConnectionState(GObject* webrtc, GParamSpec*, FakeMediaPeer* self)
{
    GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
    g_object_get(webrtc, "connection-state", &state, nullptr);
    // Any other state, including a later disconnect or failure, sets the flag back to false.
    self->connected_ = state == GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED;
}

} // namespace tolvane::test
