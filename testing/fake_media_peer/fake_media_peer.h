#pragma once

// The node agent's media end of a realtime voice session, in process: a webrtcbin that offers a
// test tone and counts the RTP packets it receives (offerer), or answers an offer (answerer, as
// the cloud model does). It gathers on 127.0.0.1 only and drops remote candidates that are not
// loopback, so no test packet goes to any other address. Thread-safe; the calls block until
// webrtcbin has answered (bounded).
//
//   FakeMediaPeer peer(FakeMediaPeer::Role::offerer);
//   peer.onLocalCandidate = [&](unsigned line, std::string c) { node.pushLocalCandidate(c, ...); };
//   std::string offer = peer.createOffer();
//   peer.setAnswer(answer);
//   peer.addRemoteCandidate(0, candidate);
//   pumpUntil([&] { peer.deliverLocalCandidates(); return peer.rtpPacketsReceived() > 10; });
//
// The candidates it gathers on GStreamer's threads wait in the peer until its owner asks for them:
// the peer never calls into its owner on its own, so nothing a handler captures can have gone
// when it runs (an owner being torn down is not asking).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef struct _GObject GObject;
typedef struct _GParamSpec GParamSpec;

namespace tolvane::test {

class FakeMediaPeer {
public:
    enum class Role { offerer, answerer };

    explicit FakeMediaPeer(Role role);
    ~FakeMediaPeer();

    FakeMediaPeer(const FakeMediaPeer&) = delete;
    FakeMediaPeer& operator=(const FakeMediaPeer&) = delete;

    // Offerer: a trickle offer (its candidates follow through onLocalCandidate).
    std::string createOffer();
    void setAnswer(const std::string& sdp);
    // Answerer: the answer once gathering is complete, its candidates inside.
    std::string answerOffer(const std::string& offer);
    // An empty candidate is the end marker; candidates of any other address than 127.0.0.1 are dropped.
    void addRemoteCandidate(unsigned mlineIndex, const std::string& candidate);

    int rtpPacketsReceived() const { return received_.load(); }
    bool connected() const { return connected_.load(); }
    std::vector<std::pair<unsigned, std::string>> localCandidates() const;
    std::vector<std::string> droppedCandidates() const;
    std::string localDescription() const { return localSdp_; }

    // Set before the offer or answer; runs only inside deliverLocalCandidates(), on its caller's
    // thread. An empty candidate is the end of gathering.
    std::function<void(unsigned mlineIndex, const std::string& candidate)> onLocalCandidate;
    // Hands the candidates gathered since the last delivery to onLocalCandidate, in order; how many.
    std::size_t deliverLocalCandidates();
    // Waits, at most `bound`, until a candidate not delivered yet has been gathered; whether one has.
    bool waitForUndelivered(std::chrono::milliseconds bound);

private:
    static void onIceCandidate(GstElement* webrtc, unsigned mline, char* candidate, FakeMediaPeer* self);
    static void onPadAdded(GstElement* webrtc, GstPad* pad, FakeMediaPeer* self);
    static void onConnectionState(GObject* webrtc, GParamSpec*, FakeMediaPeer* self);

    Role role_;
    GstElement* pipeline_ = nullptr;
    GstElement* webrtc_ = nullptr;
    std::atomic<int> received_{0};
    std::atomic<bool> connected_{false};
    mutable std::mutex mutex_;
    std::condition_variable gathered_;
    std::vector<std::pair<unsigned, std::string>> candidates_;
    std::size_t delivered_ = 0;
    std::vector<std::string> dropped_;
    std::string localSdp_;
};

} // namespace tolvane::test
