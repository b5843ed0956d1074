/*
 * Checks how audio endpoint evidence and a session snapshot become the ready report sent to the
 * node, and how a caught exception becomes an endpoint failure reason. The first test fills the
 * evidence with distinct values and reads them back from the built message, then looks at the
 * processing request, which takes no input. The second runs exceptions through the reason mapping
 * as exception pointers, the form in which a catch block can hand them on.
 */
#include "features/voice/domain/voice_endpoint_report.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace speech = brivanta::facade::speech;

TEST(VoiceEndpointReportTest, ReadyReportCarriesTheEvidenceAndTheSnapshotRevision)
{
    AudioEndpointEvidence evidence;
    // This one number is expected twice in the report: as the topology generation and as the
    // generation of the listed device, since the device entry has none of its own.
    evidence.topologyGeneration = 3;
    evidence.devices = {{QStringLiteral("mic"), QStringLiteral("Mic"), AudioEndpointDeviceKind::input, true, {48000}, 1}};
    evidence.captureDeviceId = QStringLiteral("mic");
    evidence.outputDeviceId = QStringLiteral("spk");
    evidence.captureTrackId = QStringLiteral("track-in");
    evidence.captureMid = QStringLiteral("0");
    evidence.outputTrackId = QStringLiteral("track-out");
    evidence.outputMid = QStringLiteral("0");
    // In-band FEC is left unset here on purpose of the check below: a feature without evidence
    // must be reported as unavailable, not as disabled.
    evidence.processing.acousticEchoCancellation = AudioEndpointFeatureState::enabled;
    evidence.processing.noiseSuppression = AudioEndpointFeatureState::disabled;
    evidence.duplexMode = AudioEndpointDuplexMode::full;
    speech::VoiceRealtimeSessionSnapshot snapshot;
    snapshot.set_session_id("s");
    snapshot.set_session_generation("g");
    snapshot.set_revision(12);

    const auto report = buildVoiceEndpointReadyReport(evidence, "n-1", "req", snapshot);
    // The revision comes from the snapshot, not from the evidence: 12 goes in and 12 is expected
    // back.
    EXPECT_EQ(report.expected_revision(), 12u);
    ASSERT_TRUE(report.has_ready());
    const auto& ready = report.ready();
    EXPECT_EQ(ready.endpoint_kind(), speech::VOICE_REALTIME_ENDPOINT_KIND_REMOTE_WEBRTC_CLIENT);
    EXPECT_EQ(ready.topology_generation(), 3u);
    // A fatal check, because devices(0) below must not be read from an empty list.
    ASSERT_EQ(ready.devices_size(), 1);
    EXPECT_EQ(ready.devices(0).device_generation(), 3u);
    EXPECT_EQ(ready.processing().acoustic_echo_cancellation(), speech::VOICE_REALTIME_FEATURE_STATE_ENABLED);
    EXPECT_EQ(ready.processing().noise_suppression(), speech::VOICE_REALTIME_FEATURE_STATE_DISABLED);
    EXPECT_EQ(ready.processing().in_band_fec(), speech::VOICE_REALTIME_FEATURE_STATE_UNAVAILABLE);
    EXPECT_EQ(ready.processing().duplex_mode(), speech::VOICE_REALTIME_DUPLEX_MODE_FULL_DUPLEX);
    EXPECT_EQ(ready.tracks().negotiation_generation(), "n-1");
    EXPECT_EQ(ready.tracks().capture_track_id(), "track-in");
    EXPECT_EQ(ready.tracks().output_track_id(), "track-out");

    const auto request = voiceProcessingRequest();
    EXPECT_EQ(request.in_band_fec(), speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    EXPECT_EQ(request.acoustic_echo_cancellation(), speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
}

TEST(VoiceEndpointReportTest, FailureReasonsByKindAndPlatformCode)
{
    using K = AudioEndpointFailureKind;
    // Pairs each failure kind used here with its own reason, so a swapped or merged mapping shows
    // up.
    const std::pair<K, speech::VoiceRealtimeEndpointFailureReason> kinds[] = {
        {K::permissionDenied, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PERMISSION_DENIED},
        {K::deviceUnavailable, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_DEVICE_UNAVAILABLE},
        {K::deviceRemoved, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_DEVICE_REMOVED},
        {K::trackMismatch, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_TRACK_MISMATCH},
        {K::negotiationMismatch, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_NEGOTIATION_MISMATCH},
        {K::processingUnavailable, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PROCESSING_UNAVAILABLE},
        {K::internal, speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_INTERNAL_FAILED},
    };
    for (const auto& [kind, reason] : kinds) {
        EXPECT_EQ(voiceEndpointFailureReason(std::make_exception_ptr(AudioEndpointException(kind, QStringLiteral("x")))), reason);
    }
    // A platform error has no kind, so its code string decides the reason. The StateError after it
    // has neither and falls back to the internal reason.
    EXPECT_EQ(voiceEndpointFailureReason(std::make_exception_ptr(PlatformError(QStringLiteral("PERMISSION_DENIED"), {}))),
        speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PERMISSION_DENIED);
    EXPECT_EQ(voiceEndpointFailureReason(std::make_exception_ptr(StateError(QStringLiteral("x")))),
        speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_INTERNAL_FAILED);

    // The message holds the type name, the kind's name and the detail, so renaming a kind changes
    // this text.
    const AudioEndpointException e(K::trackMismatch, QStringLiteral("m"));
    EXPECT_EQ(e.message(), QStringLiteral("AudioEndpointException(AudioEndpointFailureKind.trackMismatch, m)"));
}

} // namespace
} // namespace tolvane
