/*
 * Runs the app's WebRTC audio endpoint against a fake media peer, with a private PulseAudio daemon
 * supplying the devices. EndpointRig builds that set-up and collects what both sides report; its
 * connect() passes the ICE candidates across until the endpoint is ready or has failed. In the
 * plain tests the peer offers and the endpoint answers through open(). In the cloud tests the
 * endpoint offers, the peer answers, and a valve holds the captured audio back until capture is
 * enabled for the same binding. The records test at the end checks the SDP and binding rules
 * without a rig.
 */
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "core/platform/audio/pulse_platform_audio.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_media_peer/fake_media_peer.h"
#include "testing/fake_media_peer/private_pulse_daemon.h"
#include "testing/fake_node_agent/pump_until.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>

#include <gtest/gtest.h>

#include <atomic>

namespace tolvane::test {
namespace {

// The handlers capture this, so a rig has to stay where it was built. A test checks started before
// it touches the endpoint, which is null if the daemon failed to start.
struct EndpointRig {
    explicit EndpointRig(FakeMediaPeer::Role role = FakeMediaPeer::Role::offerer) : peer(role)
    {
        // The daemon comes first because the platform audio started below has to find it.
        started = pulse.start();
        if (!started) {
            return;
        }
        platform = std::make_shared<PulsePlatformAudio>();
        platform->start();
        hub = std::make_shared<AudioDeviceChangeHub>(platform);
        // Loopback is the one address handed in, and the cloud test looks for it in the offer's
        // candidates.
        endpoint = std::make_unique<AppWebRtcAudioEndpoint>(platform, hub,
            AppWebRtcAudioEndpointOptions{{QStringLiteral("127.0.0.1")}});
        // Handed over on this thread, inside the pump below.
        peer.onLocalCandidate = [this](unsigned line, const std::string& candidate) {
            peerCandidates.emplace_back(line, candidate);
        };
    }

    ~EndpointRig()
    {
        // Null when the constructor returned early. Disposing here, before members are destroyed,
        // means that handlers still running find the vectors and the peer intact.
        if (endpoint) {
            endpoint->dispose();
        }
    }

    // Each call builds a fresh set of callbacks, but they write to the same rig members, so a
    // second open adds to what the first one left there.
    AudioEndpointCallbacks callbacks()
    {
        AudioEndpointCallbacks c;
        c.onConnectionState = [this](AudioEndpointConnectionState state) { states.push_back(state); };
        c.onTopologyChanged = [this] { ++topologyCallbacks; };
        c.onLocalCandidate = [this](const AudioEndpointIceCandidate& candidate) { appCandidates.push_back(candidate); };
        return c;
    }

    // Trickles both ways until the endpoint's ready evidence is there.
    std::optional<AudioEndpointEvidence> connect(const AudioEndpointConnection& connection)
    {
        // These two count what has been passed on, since both lists can grow between rounds. With
        // three app candidates and sentToPeer at 2, a round sends just the one at index 2.
        std::size_t sentToPeer = 0;
        std::size_t sentToApp = 0;
        const bool done = pumpUntil([&] {
            while (sentToPeer < appCandidates.size()) {
                const auto& c = appCandidates[sentToPeer++];
                // The end of candidates travels to the peer as an empty string. In the other
                // direction an empty string is turned back into the endOfCandidates flag.
                peer.addRemoteCandidate(static_cast<unsigned>(c.sdpMLineIndex), c.endOfCandidates ? "" : c.candidate.toStdString());
            }
            // This makes the peer call onLocalCandidate, so what it has gathered is in
            // peerCandidates before the loop below forwards it in the same round.
            peer.deliverLocalCandidates();
            for (; sentToApp < peerCandidates.size(); ++sentToApp) {
                // A copy, not a reference: it stays valid if the vector grows during the wait.
                const auto [line, candidate] = peerCandidates[sentToApp];
                testing::waitForTask(endpoint->addRemoteCandidate(
                    {QString::fromStdString(candidate), QStringLiteral("0"), static_cast<int>(line), candidate.empty()}));
            }
            // Done does not mean successful, so the pump stops here and the check below sorts out
            // a failure.
            return connection.ready->isDone();
        }, std::chrono::seconds(20));
        // A timeout after 20 seconds and a failed connection both come back as nullopt.
        if (!done || connection.ready->isFailed()) {
            return std::nullopt;
        }
        // Passed as a parameter, not captured: a coroutine copies its parameters into its own
        // frame, while captures live in the lambda object.
        return testing::waitForTask([](auto ready) -> QCoro::Task<AudioEndpointEvidence> { co_return co_await ready->wait(); }(
            connection.ready));
    }

    // Declared first and so destroyed last: the daemon outlasts the platform, the hub and the
    // endpoint that use it.
    PrivatePulseDaemon pulse;
    bool started = false;
    std::shared_ptr<PulsePlatformAudio> platform;
    std::shared_ptr<AudioDeviceChangeHub> hub;
    std::vector<std::pair<unsigned, std::string>> peerCandidates;
    std::vector<AudioEndpointIceCandidate> appCandidates;
    std::vector<AudioEndpointConnectionState> states;
    int topologyCallbacks = 0;
    // Last, so first to go: what the endpoint's and the peer's handlers write is still there.
    std::unique_ptr<AppWebRtcAudioEndpoint> endpoint;
    FakeMediaPeer peer;
};

TEST(AudioEndpointTest, AnswersTheOfferTricklesBothWaysAndProvesTheBinding)
{
    EndpointRig rig;
    ASSERT_TRUE(rig.started) << "the private PulseAudio daemon did not start";
    const std::string offer = rig.peer.createOffer();
    // No device is named, so the endpoint picks for itself; the evidence below shows which ones it
    // took.
    const auto connection = testing::waitForTask(
        rig.endpoint->open({QString::fromStdString(offer), {}, std::nullopt, std::nullopt}, rig.callbacks()));
    EXPECT_TRUE(connection.answerSdp.contains(QStringLiteral("opus/48000/2"), Qt::CaseInsensitive));
    // The peer gets the answer before connect() hands it candidates. Those reported during open()
    // wait in appCandidates until then.
    rig.peer.setAnswer(connection.answerSdp.toStdString());

    const auto evidence = rig.connect(connection);
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(evidence) << "no ready evidence";
    EXPECT_FALSE(evidence->captureTrackId.isEmpty());
    EXPECT_FALSE(evidence->outputTrackId.isEmpty());
    EXPECT_FALSE(evidence->captureMid.isEmpty());
    // Both directions share one media section, so the two mids have to agree.
    EXPECT_EQ(evidence->captureMid, evidence->outputMid);
    // PulseAudio names a sink's monitor source after the sink, so capture records whatever is
    // played into voice_microphone.
    EXPECT_EQ(evidence->captureDeviceId, QStringLiteral("voice_microphone.monitor"));
    EXPECT_EQ(evidence->outputDeviceId, QStringLiteral("default"));
    EXPECT_EQ(evidence->processing.acousticEchoCancellation, AudioEndpointFeatureState::enabled);
    // The processing evidence comes from the answer's Opus options.
    EXPECT_TRUE(connection.answerSdp.contains(QStringLiteral("useinbandfec=1")));
    EXPECT_EQ(evidence->processing.discontinuousTransmission, AudioEndpointFeatureState::enabled);
    EXPECT_EQ(evidence->processing.inBandFec, AudioEndpointFeatureState::enabled);
    EXPECT_GT(evidence->topologyGeneration, 0);

    // One end marker; every candidate of the app is on loopback, none was dropped by the peer.
    int markers = 0;
    for (const auto& c : rig.appCandidates) {
        markers += c.endOfCandidates ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);
    EXPECT_TRUE(rig.peer.droppedCandidates().empty());

    ASSERT_TRUE(pumpUntil([&] { return rig.peer.rtpPacketsReceived() > 5; })) << "no RTP reached the peer";

    testing::waitForTask(rig.endpoint->setPlaybackMuted(true));
    // Starts at 1.0 so that a read that never happened cannot pass for a muted 0.0.
    double volume = 1.0;
    g_object_get(rig.endpoint->volumeElement(), "volume", &volume, nullptr);
    EXPECT_EQ(volume, 0.0);

    // Taken before the sink is loaded, so callbacks from the connection phase do not satisfy the
    // wait.
    const int before = rig.topologyCallbacks;
    std::vector<AudioEndpointTopology> changes;
    // The same change has to arrive by two routes, the callback given to open() and this Qt
    // signal; the wait below needs both.
    QObject::connect(rig.endpoint.get(), &AudioEndpoint::topologyChanged,
        [&](const AudioEndpointTopology& topology) { changes.push_back(topology); });
    // A new null sink is a new output device, which is what sets off the topology change.
    ASSERT_TRUE(rig.pulse.loadNullSink(QStringLiteral("voice_headset")));
    ASSERT_TRUE(pumpUntil([&] { return rig.topologyCallbacks > before && !changes.empty(); }));
    EXPECT_GT(changes.back().generation, evidence->topologyGeneration);

    // After close() there is no session to control, so even unmuting throws.
    testing::waitForTask(rig.endpoint->close());
    EXPECT_THROW(testing::waitForTask(rig.endpoint->setPlaybackMuted(false)), StateError);
}

TEST(AudioEndpointTest, KeepsGStreamerFromLoggingSessionDescriptionsAndCredentials)
{
    // Building the rig creates the endpoint, and the thresholds are read after that.
    EndpointRig rig;
    ASSERT_TRUE(rig.started);
    for (const char* name : {"webrtcbin", "webrtcnice", "dtlssrtpenc", "sdp"}) {
        // The lookup gives null for a category that is not registered, for instance when its
        // plugin is not loaded; such a name is skipped.
        if (GstDebugCategory* category = _gst_debug_get_category(name)) {
            EXPECT_EQ(gst_debug_category_get_threshold(category), GST_LEVEL_NONE) << name;
        }
    }
}

// Both refusals run on one endpoint with the same offer, so a failed open() must leave it able to
// try again. The final check shows that neither attempt left a session behind.
TEST(AudioEndpointTest, RefusesAnOfferWithoutOpusAndAFixedDeviceThatIsGone)
{
    EndpointRig rig;
    ASSERT_TRUE(rig.started);
    const std::string offer = rig.peer.createOffer();
    try {
        testing::waitForTask(rig.endpoint->open(
            {QString::fromStdString(offer), {}, QStringLiteral("no-such-microphone"), std::nullopt}, rig.callbacks()));
        // FAIL returns from the test, so the second half runs only after a refusal in the first.
        FAIL() << "open passed";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::deviceUnavailable);
        EXPECT_EQ(failure.detail(), QStringLiteral("固定音频设备已不存在或类型不匹配"));
    }
    QString withoutOpus = QString::fromStdString(offer);
    // Only the codec name changes, not the payload number: a line such as "a=rtpmap:111
    // OPUS/48000/2" becomes "a=rtpmap:111 PCMU/8000".
    withoutOpus.replace(QStringLiteral("OPUS/48000/2"), QStringLiteral("PCMU/8000"), Qt::CaseInsensitive);
    try {
        testing::waitForTask(rig.endpoint->open({withoutOpus, {}, std::nullopt, std::nullopt}, rig.callbacks()));
        FAIL() << "open passed";
    } catch (const AudioEndpointException& failure) {
        // No device is named this time, so the codec is the reason, and the kind has to say so.
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::negotiationMismatch);
    }
    EXPECT_THROW(testing::waitForTask(rig.endpoint->setPlaybackMuted(true)), StateError);
}

// Returns a complete binding, equal on each call; tests break one field of a copy to show that the
// field counts.
AudioEndpointCloudBinding cloudBinding()
{
    AudioEndpointCloudBinding binding;
    binding.scope = {QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 1};
    binding.sessionId = QStringLiteral("voice-session-1");
    binding.sessionGeneration = QStringLiteral("1");
    binding.negotiationGeneration = QStringLiteral("negotiation-1");
    binding.grantId = QStringLiteral("grant-1");
    // A SHA-256 digest has 32 bytes. A list of 31, or an entry of 256, makes the binding
    // incomplete.
    binding.termsSha256 = std::vector<int>(32, 7);
    return binding;
}

// GStreamer calls this on a streaming thread while the test reads the count on its own, hence the
// atomic. Returning OK lets the buffer go on to the valve.
GstPadProbeReturn countBuffer(GstPad*, GstPadProbeInfo*, gpointer counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
    return GST_PAD_PROBE_OK;
}

// The call that makes the task runs before the try block, so the refusal has to come out of the
// task when it is awaited. Any other exception type goes on to the calling test and fails it.
void expectCloudMismatch(QCoro::Task<void> task)
{
    try {
        testing::waitForTask(std::move(task));
        ADD_FAILURE() << "the cloud step passed";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::negotiationMismatch);
        EXPECT_EQ(failure.detail(), QStringLiteral("云端音频端点身份或协商状态不匹配"));
    }
}

TEST(AudioEndpointCloudTest, OffersWithItsCandidatesAndSendsOnlyOnceCaptureIsEnabledThenPausesAndResumes)
{
    // Buffers reaching the valve: capture runs whether or not anything is sent. Outlives the rig.
    std::atomic<int> captured{0};
    EndpointRig rig(FakeMediaPeer::Role::answerer);
    ASSERT_TRUE(rig.started) << "the private PulseAudio daemon did not start";
    const auto binding = cloudBinding();

    // The offer already carries its candidates, so this test pumps for readiness itself and does
    // not use connect().
    const auto offer =
        testing::waitForTask(rig.endpoint->createCloudOffer({binding, std::nullopt, std::nullopt}, rig.callbacks()));
    EXPECT_TRUE(isCloudAudioSdp(offer.offerSdp));
    EXPECT_TRUE(offer.offerSdp.contains(QStringLiteral("a=candidate:")));
    EXPECT_TRUE(offer.offerSdp.contains(QStringLiteral(" 127.0.0.1 ")));
    EXPECT_TRUE(offer.offerSdp.contains(QStringLiteral("a=sendrecv")));
    EXPECT_TRUE(rig.appCandidates.empty()) << "a cloud offer trickles nothing";
    gboolean drop = FALSE;
    // The valve discards its input while drop is true. The property is a gboolean, which is wider
    // than a C++ bool, so the variable must have that type.
    g_object_get(rig.endpoint->valveElement(), "drop", &drop, nullptr);
    EXPECT_TRUE(drop);
    // The binding is right, but no answer has been applied yet.
    expectCloudMismatch(rig.endpoint->enableCloudCapture({binding, 1}));

    // The sink pad lies before the point where the valve drops, so the probe counts captured
    // buffers even when none are sent. The call returns a reference that is released at the end.
    GstPad* valveSink = gst_element_get_static_pad(rig.endpoint->valveElement(), "sink");
    const gulong probe = gst_pad_add_probe(valveSink, GST_PAD_PROBE_TYPE_BUFFER, &countBuffer, &captured, nullptr);

    const QString answer = QString::fromStdString(rig.peer.answerOffer(offer.offerSdp.toStdString()));
    const auto connection = testing::waitForTask(rig.endpoint->applyCloudAnswer(binding, answer));
    EXPECT_EQ(connection.answerSdp, answer);
    ASSERT_TRUE(pumpUntil([&] { return connection.ready->isDone(); }, std::chrono::seconds(20))) << "no ready evidence";
    ASSERT_FALSE(connection.ready->isFailed());
    EXPECT_TRUE(rig.peer.connected());

    // Connected and capturing, yet nothing reaches the peer before capture is enabled.
    const int beforeEnable = captured.load();
    // Time is measured in captured buffers: 50 more prove that audio was there to send, which
    // gives the zero below its meaning.
    ASSERT_TRUE(pumpUntil([&] { return captured.load() > beforeEnable + 50; }));
    EXPECT_EQ(rig.peer.rtpPacketsReceived(), 0);

    auto otherBinding = binding;
    otherBinding.grantId = QStringLiteral("grant-2");
    // The same number 3 is accepted below with the right binding, so the grant alone causes this
    // refusal.
    expectCloudMismatch(rig.endpoint->enableCloudCapture({otherBinding, 3}));
    // Pausing is refused as well while capture has never been enabled.
    expectCloudMismatch(rig.endpoint->setCloudCaptureEnabled(binding, false));
    testing::waitForTask(rig.endpoint->enableCloudCapture({binding, 3}));
    // Repeating the accepted number 3 passes, while a different one, 4, is refused.
    testing::waitForTask(rig.endpoint->enableCloudCapture({binding, 3}));
    expectCloudMismatch(rig.endpoint->enableCloudCapture({binding, 4}));
    ASSERT_TRUE(pumpUntil([&] { return rig.peer.rtpPacketsReceived() > 5; })) << "no RTP after enabling capture";

    // Paused: once what was in flight has landed, the count stays.
    testing::waitForTask(rig.endpoint->setCloudCaptureEnabled(binding, false));
    const int pausedAt = captured.load();
    // Thirty more buffers give packets already under way time to land before the count is taken;
    // the next 50 must then add none.
    ASSERT_TRUE(pumpUntil([&] { return captured.load() > pausedAt + 30; }));
    const int sentWhilePausing = rig.peer.rtpPacketsReceived();
    const int settledAt = captured.load();
    ASSERT_TRUE(pumpUntil([&] { return captured.load() > settledAt + 50; }));
    EXPECT_EQ(rig.peer.rtpPacketsReceived(), sentWhilePausing);

    // Resuming needs no second enableCloudCapture().
    testing::waitForTask(rig.endpoint->setCloudCaptureEnabled(binding, true));
    ASSERT_TRUE(pumpUntil([&] { return rig.peer.rtpPacketsReceived() > sentWhilePausing + 5; })) << "no RTP after resuming";

    // One answer per connection; a close ends the cloud state.
    try {
        // The text is the very answer accepted before, so its content cannot be the reason for the
        // refusal.
        testing::waitForTask(rig.endpoint->applyCloudAnswer(binding, answer));
        ADD_FAILURE() << "a second answer was applied";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::negotiationMismatch);
    }
    // The probe goes before the pad reference is given up, and both before close().
    gst_pad_remove_probe(valveSink, probe);
    gst_object_unref(valveSink);
    testing::waitForTask(rig.endpoint->close());
    expectCloudMismatch(rig.endpoint->setCloudCaptureEnabled(binding, true));
}

TEST(AudioEndpointCloudTest, RefusesAnIncompleteBindingAndAnAnswerThatIsNotOneOpusAudioSection)
{
    EndpointRig rig(FakeMediaPeer::Role::answerer);
    ASSERT_TRUE(rig.started);
    auto incomplete = cloudBinding();
    // Leaves 31 entries, one short of a digest.
    incomplete.termsSha256.pop_back();
    EXPECT_THROW(testing::waitForTask(rig.endpoint->createCloudOffer({incomplete, std::nullopt, std::nullopt}, rig.callbacks())),
        AudioEndpointException);

    const auto binding = cloudBinding();
    const auto offer =
        testing::waitForTask(rig.endpoint->createCloudOffer({binding, std::nullopt, std::nullopt}, rig.callbacks()));
    QString withVideo = QString::fromStdString(rig.peer.answerOffer(offer.offerSdp.toStdString()));
    // The peer's answer fits the offer; the added video section is what makes it unacceptable.
    withVideo.append(QStringLiteral("m=video 9 UDP/TLS/RTP/SAVPF 96\r\n"));
    EXPECT_THROW(testing::waitForTask(rig.endpoint->applyCloudAnswer(binding, withVideo)), AudioEndpointException);
}

TEST(AudioEndpointCloudRecordsTest, CloudAudioSdpAndBindingRules)
{
    // Codec case and line endings make no difference. Refused are another codec, a video section,
    // two audio sections, and "audioX", which merely begins like audio.
    const struct {
        const char* sdp;
        bool cloudAudio;
    } cases[] = {
        {"v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 OPUS/48000/2\r\n", true},
        {"v=0\nm=audio 9 UDP/TLS/RTP/SAVPF 111\na=rtpmap:111 opus/48000/2\n", true},
        {"v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 0\r\na=rtpmap:0 PCMU/8000\r\n", false},
        {"v=0\r\nm=video 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 OPUS/48000/2\r\n", false},
        {"v=0\r\nm=audio 9 RTP 111\r\nm=audio 9 RTP 111\r\na=rtpmap:111 OPUS/48000/2\r\n", false},
        {"v=0\r\nm=audioX 9 RTP 111\r\na=rtpmap:111 OPUS/48000/2\r\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCloudAudioSdp(QString::fromUtf8(c.sdp)), c.cloudAudio) << c.sdp;
    }
    const auto binding = cloudBinding();
    EXPECT_TRUE(binding.complete());
    EXPECT_TRUE(binding.matches(cloudBinding()));
    auto blank = binding;
    // Two spaces count as blank, not as an id.
    blank.grantId = QStringLiteral("  ");
    auto byteOutOfRange = binding;
    byteOutOfRange.termsSha256[3] = 256;
    auto noRevision = binding;
    noRevision.scope.spaceRevision = 0;
    // Each copy differs from the complete binding in one field, so a failure points to one rule.
    for (const auto& broken : {blank, byteOutOfRange, noRevision}) {
        EXPECT_FALSE(broken.complete());
        EXPECT_FALSE(broken.matches(binding));
    }
}

} // namespace
} // namespace tolvane::test
