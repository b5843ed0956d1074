#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "core/platform/audio/pulse_platform_audio.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_media_peer/fake_media_peer.h"
#include "testing/fake_media_peer/private_pulse_daemon.h"
#include "testing/fake_node_agent/pump_until.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>

#include <gtest/gtest.h>

#include <mutex>

namespace tolvane::test {
namespace {

struct EndpointRig {
    EndpointRig()
    {
        started = pulse.start();
        if (!started) {
            return;
        }
        platform = std::make_shared<PulsePlatformAudio>();
        platform->start();
        hub = std::make_shared<AudioDeviceChangeHub>(platform);
        endpoint = std::make_unique<AppWebRtcAudioEndpoint>(platform, hub,
            AppWebRtcAudioEndpointOptions{{QStringLiteral("127.0.0.1")}});
        peer.onLocalCandidate = [this](unsigned line, const std::string& candidate) {
            std::lock_guard lock(mutex);
            peerCandidates.emplace_back(line, candidate);
        };
    }

    ~EndpointRig()
    {
        if (endpoint) {
            endpoint->dispose();
        }
    }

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
        std::size_t sentToPeer = 0;
        std::size_t sentToApp = 0;
        const bool done = pumpUntil([&] {
            while (sentToPeer < appCandidates.size()) {
                const auto& c = appCandidates[sentToPeer++];
                peer.addRemoteCandidate(static_cast<unsigned>(c.sdpMLineIndex), c.endOfCandidates ? "" : c.candidate.toStdString());
            }
            std::vector<std::pair<unsigned, std::string>> fresh;
            {
                std::lock_guard lock(mutex);
                fresh.assign(peerCandidates.begin() + static_cast<long>(sentToApp), peerCandidates.end());
                sentToApp = peerCandidates.size();
            }
            for (const auto& [line, candidate] : fresh) {
                testing::waitForTask(endpoint->addRemoteCandidate(
                    {QString::fromStdString(candidate), QStringLiteral("0"), static_cast<int>(line), candidate.empty()}));
            }
            return connection.ready->isDone();
        }, std::chrono::seconds(20));
        if (!done || connection.ready->isFailed()) {
            return std::nullopt;
        }
        return testing::waitForTask([](auto ready) -> QCoro::Task<AudioEndpointEvidence> { co_return co_await ready->wait(); }(
            connection.ready));
    }

    PrivatePulseDaemon pulse;
    bool started = false;
    std::shared_ptr<PulsePlatformAudio> platform;
    std::shared_ptr<AudioDeviceChangeHub> hub;
    std::unique_ptr<AppWebRtcAudioEndpoint> endpoint;
    FakeMediaPeer peer{FakeMediaPeer::Role::offerer};
    std::mutex mutex;
    std::vector<std::pair<unsigned, std::string>> peerCandidates;
    std::vector<AudioEndpointIceCandidate> appCandidates;
    std::vector<AudioEndpointConnectionState> states;
    int topologyCallbacks = 0;
};

TEST(AudioEndpointTest, AnswersTheOfferTricklesBothWaysAndProvesTheBinding)
{
    EndpointRig rig;
    ASSERT_TRUE(rig.started) << "the private PulseAudio daemon did not start";
    const std::string offer = rig.peer.createOffer();
    const auto connection = testing::waitForTask(
        rig.endpoint->open({QString::fromStdString(offer), {}, std::nullopt, std::nullopt}, rig.callbacks()));
    EXPECT_TRUE(connection.answerSdp.contains(QStringLiteral("opus/48000/2"), Qt::CaseInsensitive));
    rig.peer.setAnswer(connection.answerSdp.toStdString());

    const auto evidence = rig.connect(connection);
    ASSERT_TRUE(evidence) << "no ready evidence";
    EXPECT_FALSE(evidence->captureTrackId.isEmpty());
    EXPECT_FALSE(evidence->outputTrackId.isEmpty());
    EXPECT_FALSE(evidence->captureMid.isEmpty());
    EXPECT_EQ(evidence->captureMid, evidence->outputMid);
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
    double volume = 1.0;
    g_object_get(rig.endpoint->volumeElement(), "volume", &volume, nullptr);
    EXPECT_EQ(volume, 0.0);

    const int before = rig.topologyCallbacks;
    std::vector<AudioEndpointTopology> changes;
    QObject::connect(rig.endpoint.get(), &AudioEndpoint::topologyChanged,
        [&](const AudioEndpointTopology& topology) { changes.push_back(topology); });
    ASSERT_TRUE(rig.pulse.loadNullSink(QStringLiteral("voice_headset")));
    ASSERT_TRUE(pumpUntil([&] { return rig.topologyCallbacks > before && !changes.empty(); }));
    EXPECT_GT(changes.back().generation, evidence->topologyGeneration);

    testing::waitForTask(rig.endpoint->close());
    EXPECT_THROW(testing::waitForTask(rig.endpoint->setPlaybackMuted(false)), StateError);
}

TEST(AudioEndpointTest, KeepsGStreamerFromLoggingSessionDescriptionsAndCredentials)
{
    EndpointRig rig;
    ASSERT_TRUE(rig.started);
    for (const char* name : {"webrtcbin", "webrtcnice", "dtlssrtpenc", "sdp"}) {
        if (GstDebugCategory* category = _gst_debug_get_category(name)) {
            EXPECT_EQ(gst_debug_category_get_threshold(category), GST_LEVEL_NONE) << name;
        }
    }
}

TEST(AudioEndpointTest, RefusesAnOfferWithoutOpusAndAFixedDeviceThatIsGone)
{
    EndpointRig rig;
    ASSERT_TRUE(rig.started);
    const std::string offer = rig.peer.createOffer();
    try {
        testing::waitForTask(rig.endpoint->open(
            {QString::fromStdString(offer), {}, QStringLiteral("no-such-microphone"), std::nullopt}, rig.callbacks()));
        FAIL() << "open passed";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::deviceUnavailable);
        EXPECT_EQ(failure.detail(), QStringLiteral("固定音频设备已不存在或类型不匹配"));
    }
    QString withoutOpus = QString::fromStdString(offer);
    withoutOpus.replace(QStringLiteral("OPUS/48000/2"), QStringLiteral("PCMU/8000"), Qt::CaseInsensitive);
    try {
        testing::waitForTask(rig.endpoint->open({withoutOpus, {}, std::nullopt, std::nullopt}, rig.callbacks()));
        FAIL() << "open passed";
    } catch (const AudioEndpointException& failure) {
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::negotiationMismatch);
    }
    EXPECT_THROW(testing::waitForTask(rig.endpoint->setPlaybackMuted(true)), StateError);
}

} // namespace
} // namespace tolvane::test
