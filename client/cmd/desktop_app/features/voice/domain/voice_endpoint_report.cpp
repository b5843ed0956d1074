/*
 * Translates what the local audio endpoint knows into the messages of the realtime voice service.
 * The ready report joins the identity of a session snapshot with the endpoint's evidence, reusing
 * the device conversion of the router rules. A failure takes the other path: the caught exception
 * is mapped to one reason code, with an internal failure as the fallback. Nothing is sent here;
 * callers receive the finished request or value.
 */
#include "features/voice/domain/voice_endpoint_report.h"

#include "features/voice/domain/voice_device_rules.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace speech = brivanta::facade::speech;

namespace {

speech::VoiceRealtimeFeatureState featureState(AudioEndpointFeatureState state)
{
    switch (state) {
    case AudioEndpointFeatureState::enabled: return speech::VOICE_REALTIME_FEATURE_STATE_ENABLED;
    case AudioEndpointFeatureState::disabled: return speech::VOICE_REALTIME_FEATURE_STATE_DISABLED;
    case AudioEndpointFeatureState::unavailable: return speech::VOICE_REALTIME_FEATURE_STATE_UNAVAILABLE;
    }
    // A value outside the enumerators is reported as unavailable, so it never claims a working
    // feature.
    return speech::VOICE_REALTIME_FEATURE_STATE_UNAVAILABLE;
}

} // namespace

// Asks for all five processing features as preferred. What the endpoint really achieved is
// reported separately, through the processing part of the ready report.
speech::VoiceRealtimeAudioProcessingRequest voiceProcessingRequest()
{
    speech::VoiceRealtimeAudioProcessingRequest request;
    request.set_acoustic_echo_cancellation(speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    request.set_noise_suppression(speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    request.set_automatic_gain_control(speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    request.set_discontinuous_transmission(speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    request.set_in_band_fec(speech::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    return request;
}

// Session id, session generation and expected revision come from the same snapshot, so they
// describe one moment of the session. Pairing the id with a revision read at another time would
// break that.
speech::ReportVoiceRealtimeEndpointRequest buildVoiceEndpointReadyReport(const AudioEndpointEvidence& evidence,
    const std::string& offerGeneration, const std::string& requestId, const speech::VoiceRealtimeSessionSnapshot& snapshot)
{
    speech::ReportVoiceRealtimeEndpointRequest request;
    request.set_request_id(requestId);
    request.set_session_id(snapshot.session_id());
    request.set_session_generation(snapshot.session_generation());
    request.set_expected_revision(snapshot.revision());
    auto* ready = request.mutable_ready();
    ready->set_endpoint_kind(speech::VOICE_REALTIME_ENDPOINT_KIND_REMOTE_WEBRTC_CLIENT);
    ready->set_topology_generation(static_cast<std::uint64_t>(evidence.topologyGeneration));
    // The conversion stamps the evidence's topology generation on each device, so the devices
    // agree with the generation set just above. It returns a fresh list, which is why its elements
    // can be moved out.
    for (auto& device : audioRouterDevicesForTopology({evidence.topologyGeneration, evidence.devices})) {
        *ready->add_devices() = std::move(device);
    }
    ready->set_capture_device_id(evidence.captureDeviceId.toStdString());
    ready->set_output_device_id(evidence.outputDeviceId.toStdString());
    auto* processing = ready->mutable_processing();
    processing->set_acoustic_echo_cancellation(featureState(evidence.processing.acousticEchoCancellation));
    processing->set_noise_suppression(featureState(evidence.processing.noiseSuppression));
    processing->set_automatic_gain_control(featureState(evidence.processing.automaticGainControl));
    processing->set_discontinuous_transmission(featureState(evidence.processing.discontinuousTransmission));
    processing->set_in_band_fec(featureState(evidence.processing.inBandFec));
    // Anything other than full is reported as half duplex, which is also the evidence's initial
    // value.
    processing->set_duplex_mode(evidence.duplexMode == AudioEndpointDuplexMode::full
            ? speech::VOICE_REALTIME_DUPLEX_MODE_FULL_DUPLEX
            : speech::VOICE_REALTIME_DUPLEX_MODE_HALF_DUPLEX);
    auto* tracks = ready->mutable_tracks();
    // The negotiation generation comes from the caller, since the evidence records tracks and mids
    // but not the offer they belong to.
    tracks->set_negotiation_generation(offerGeneration);
    tracks->set_capture_track_id(evidence.captureTrackId.toStdString());
    tracks->set_capture_mid(evidence.captureMid.toStdString());
    tracks->set_output_track_id(evidence.outputTrackId.toStdString());
    tracks->set_output_mid(evidence.outputMid.toStdString());
    return request;
}

// Finds the reason by rethrowing the stored exception and letting the handlers sort it by type. A
// PlatformError with code "PERMISSION_DENIED" gives the same reason as an endpoint failure of kind
// permissionDenied.
speech::VoiceRealtimeEndpointFailureReason voiceEndpointFailureReason(const std::exception_ptr& error)
{
    try {
        // Rethrowing a null exception_ptr is undefined behaviour, so a null error skips the throw
        // and ends at the internal reason below.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AudioEndpointException& failure) {
        switch (failure.kind()) {
        case AudioEndpointFailureKind::permissionDenied: return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PERMISSION_DENIED;
        case AudioEndpointFailureKind::deviceUnavailable: return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_DEVICE_UNAVAILABLE;
        case AudioEndpointFailureKind::deviceRemoved: return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_DEVICE_REMOVED;
        case AudioEndpointFailureKind::trackMismatch: return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_TRACK_MISMATCH;
        case AudioEndpointFailureKind::negotiationMismatch:
            return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_NEGOTIATION_MISMATCH;
        case AudioEndpointFailureKind::processingUnavailable:
            return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PROCESSING_UNAVAILABLE;
        // Leaves the switch and reaches the shared fallback return, as does a PlatformError with
        // any other code.
        case AudioEndpointFailureKind::internal: break;
        }
    } catch (const PlatformError& failure) {
        if (failure.code() == QStringLiteral("PERMISSION_DENIED")) {
            return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_PERMISSION_DENIED;
        }
    } catch (...) {
    }
    return speech::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_INTERNAL_FAILED;
}

} // namespace tolvane
