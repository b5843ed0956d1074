// The endpoint's answers to its pipeline: local candidates, the end of gathering, connection
// states, the remote track, pipeline errors, the cloud handshake's evidence and device changes.

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint_state.h"

#include "features/voice/domain/voice_failure.h"

#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("WebRtcAudioEndpoint"));
    return logger;
}

} // namespace

// Both an empty candidate and the completed gathering state lead here, in either order, and the
// flag lets the first one through. It is set before the callback runs, so a nested call cannot
// send a second marker.
void AppWebRtcAudioEndpoint::emitEndMarker()
{
    if (endMarkerSent_) {
        return;
    }
    endMarkerSent_ = true;
    if (callbacks_.onLocalCandidate) {
        callbacks_.onLocalCandidate({{}, {}, 0, true});
    }
}

// Runs on the UI thread after a queued hop, so the open that produced the candidate may be gone by
// now; the generation and pipeline check drops such late arrivals.
void AppWebRtcAudioEndpoint::onLocalCandidate(int generation, unsigned mline, const QString& candidate)
{
    if (generation != generation_ || !pipeline_) {
        return;
    }
    const QString line = candidate.trimmed();
    if (line.isEmpty()) {
        emitEndMarker();
        return;
    }
    if (callbacks_.onLocalCandidate) {
        // Before the local description is stored, the mid is looked up in the remote one; an
        // answer repeats the offer's mids, so the same m-line index gives the same mid in both.
        callbacks_.onLocalCandidate({line, sdpMid(localSdp_.isEmpty() ? remoteSdp_ : localSdp_, static_cast<int>(mline)),
            static_cast<int>(mline), false});
    }
}

void AppWebRtcAudioEndpoint::onGatheringComplete(int generation)
{
    if (generation == generation_ && pipeline_) {
        emitEndMarker();
        // A cloud offer carries its candidates inside, so its maker has to wait for this signal;
        // the end marker alone would not wake it.
        if (cloud_) {
            cloud_->gatheringComplete->complete(Unit{});
        }
    }
}

// Translates webrtcbin's state, reports it, and then settles the readiness: connected may complete
// it, while disconnected, failed and closed fail it if it is still pending.
void AppWebRtcAudioEndpoint::onConnectionState(int generation, int state)
{
    if (generation != generation_ || !pipeline_) {
        return;
    }
    // The new and connecting states both keep this default, and neither affects the readiness.
    AudioEndpointConnectionState mapped = AudioEndpointConnectionState::connecting;
    switch (static_cast<GstWebRTCPeerConnectionState>(state)) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED: mapped = AudioEndpointConnectionState::connected; break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_DISCONNECTED: mapped = AudioEndpointConnectionState::disconnected; break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED: mapped = AudioEndpointConnectionState::failed; break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED: mapped = AudioEndpointConnectionState::closed; break;
    default: break;
    }
    if (callbacks_.onConnectionState) {
        callbacks_.onConnectionState(mapped);
    }
    // The callback may have closed or reopened the endpoint. Without this second check, an old
    // connection could mark the new open as connected.
    if (generation != generation_) {
        return;
    }
    if (mapped == AudioEndpointConnectionState::connected) {
        connected_ = true;
        completeEvidence(generation);
    } else if (mapped != AudioEndpointConnectionState::connecting) {
        const auto failure = std::make_exception_ptr(
            AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("WebRTC 音频连接未完成或已中断")));
        failPendingReady(failure);
    }
}

void AppWebRtcAudioEndpoint::onRemoteTrack(int generation)
{
    if (generation != generation_ || !pipeline_) {
        return;
    }
    // Set before completeEvidence below, which needs both this flag and connected_. Track and
    // connection can arrive in either order, and whichever comes second completes the readiness.
    remoteTrack_ = true;
    // Mutes of this track only: a later track or a close makes the waiting ones fail.
    playback_.bind([self = QPointer<AppWebRtcAudioEndpoint>(this), generation](bool muted) -> QCoro::Task<void> {
        if (self && self->pipeline_ && self->generation_ == generation) {
            g_object_set(self->pipeline_->volume, "volume", muted ? 0.0 : 1.0, nullptr);
        }
        co_return;
    });
    // The values match the caps at the end of the decode chain in padAdded. This may move the
    // topology generation on, so it has to come before completeEvidence copies the generation and
    // the devices.
    applyTrackSettings(outputDeviceId_, AudioEndpointDeviceKind::output, 48000, 1);
    completeEvidence(generation);
}

void AppWebRtcAudioEndpoint::onPipelineError(int generation, const QString& domain, int code)
{
    if (generation != generation_ || !pipeline_) {
        return;
    }
    // Just the error's domain and code are logged, which is all that busMessage passes on.
    log().w(QStringLiteral("Audio pipeline failed (%1 %2)").arg(domain).arg(code));
    // The sound server refusing the source is a permission problem; anything else ends the connection.
    const bool refused = domain == QStringLiteral("gst-resource-error-quark")
        && (code == GST_RESOURCE_ERROR_OPEN_READ || code == GST_RESOURCE_ERROR_NOT_AUTHORIZED);
    // Both codes count only within the resource domain, since GStreamer numbers its codes per
    // domain and the same number means something else in another one.
    const auto failure = refused
        ? std::make_exception_ptr(PlatformError(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("麦克风被拒绝")))
        : std::make_exception_ptr(
            AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("WebRTC 音频连接未完成或已中断")));
    // The readiness is failed before the state callback, so the specific cause, such as the
    // refused microphone, is recorded before a listener reacts to the failed state.
    failPendingReady(failure);
    if (callbacks_.onConnectionState) {
        callbacks_.onConnectionState(AudioEndpointConnectionState::failed);
    }
}

// Settles the readiness once all its facts are in. It may be called early and repeatedly: a call
// that finds something missing returns without effect, and a settled readiness is not touched
// again.
void AppWebRtcAudioEndpoint::completeEvidence(int generation)
{
    if (generation != generation_ || !pipeline_ || !ready_ || ready_->isDone() || !connected_ || !remoteTrack_
        || localSdp_.isEmpty() || (cloud_ && !cloud_->answerApplied)) {
        return;
    }
    // The processing evidence comes from the answer: ours, or the cloud's to our offer.
    const QString& answerSdp = cloud_ ? cloud_->appliedAnswer : localSdp_;
    try {
        // The audio section is the one m-line of the bundle; both directions run on it.
        GArray* transceivers = nullptr;
        g_signal_emit_by_name(pipeline_->webrtc, "get-transceivers", &transceivers);
        // Reads the negotiated direction rather than the requested one, so a peer that accepted
        // only one way leaves this false.
        bool sendrecv = false;
        if (transceivers) {
            for (guint i = 0; i < transceivers->len; ++i) {
                auto* transceiver = g_array_index(transceivers, GstWebRTCRTPTransceiver*, i);
                GstWebRTCRTPTransceiverDirection direction = GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_NONE;
                g_object_get(transceiver, "current-direction", &direction, nullptr);
                sendrecv = sendrecv || direction == GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV;
            }
            g_array_unref(transceivers);
        }
        AudioEndpointEvidence evidence;
        // Generation and device list are copied together, so a receiver can tell whether a later
        // topology still is the one this evidence describes.
        evidence.topologyGeneration = topologyGeneration_;
        evidence.devices = devices_;
        evidence.captureDeviceId = inputDeviceId_;
        evidence.outputDeviceId = outputDeviceId_;
        // Capture facts come from the local description and output facts from the remote one,
        // whichever side made the offer. Index 0 is the audio section.
        evidence.captureTrackId = sdpTrackId(localSdp_, 0);
        evidence.captureMid = sdpMid(localSdp_, 0);
        evidence.outputTrackId = sdpTrackId(remoteSdp_, 0);
        evidence.outputMid = sdpMid(remoteSdp_, 0);
        evidence.processing =
            observeAudioProcessing(captureSettings_, answerSdp, voiceProcessingEnabled_, voiceProcessingBypassed_);
        // One missing ID fails the readiness as a whole, before evidenceComplete is set, so a
        // partial binding is never handed out.
        if (evidence.captureDeviceId.isEmpty() || evidence.outputDeviceId.isEmpty() || evidence.captureTrackId.isEmpty()
            || evidence.captureMid.isEmpty() || evidence.outputTrackId.isEmpty() || evidence.outputMid.isEmpty()) {
            ready_->fail(std::make_exception_ptr(AudioEndpointException(
                AudioEndpointFailureKind::trackMismatch, QStringLiteral("WebRTC endpoint 设备或轨绑定事实不完整"))));
            return;
        }
        // Full duplex needs both a two-way track and confirmed echo cancellation. With sendrecv
        // but cancellation in any state other than enabled, the result is half.
        evidence.duplexMode = sendrecv && evidence.processing.acousticEchoCancellation == AudioEndpointFeatureState::enabled
            ? AudioEndpointDuplexMode::full
            : AudioEndpointDuplexMode::half;
        // Set before the evidence is delivered, so code that resumes on it already finds the
        // handshake marked.
        if (cloud_) {
            cloud_->evidenceComplete = true;
        }
        ready_->complete(std::move(evidence));
    } catch (...) {
        // Anything thrown while gathering the facts becomes a track mismatch, so the waiting open
        // gets an error instead of waiting on.
        ready_->fail(std::make_exception_ptr(AudioEndpointException(
            AudioEndpointFailureKind::trackMismatch, QStringLiteral("WebRTC endpoint 无法核验双向轨绑定"))));
    }
}

// A connection that fails before its readiness was handed out keeps the failure for the open that
// hands it out; one already handed out fails at once. A readiness already settled stays as it is.
void AppWebRtcAudioEndpoint::failPendingReady(std::exception_ptr failure)
{
    if (ready_ && !ready_->isDone()) {
        if (readyExposed_) {
            ready_->fail(failure);
        } else {
            heldReadyFailure_ = failure;
        }
    }
}

// Takes a new listing and a new generation even when the devices turn out the same. The exception
// is held in a variable because the outcome is reported after the disposed check, outside the
// handler.
QCoro::Task<void> AppWebRtcAudioEndpoint::devicesChanged()
{
    std::exception_ptr failure;
    try {
        auto listing = enumerateDevices();
        devices_ = co_await std::move(listing);
        nextTopologyGeneration();
    } catch (...) {
        failure = std::current_exception();
    }
    // The endpoint may have been disposed during the listing; nothing is emitted then.
    if (disposed_) {
        co_return;
    }
    if (failure) {
        if (ready_ && !ready_->isDone()) {
            ready_->fail(failure);
        }
        emit topologyFailed(failure);
    } else {
        emit topologyChanged(AudioEndpointTopology{topologyGeneration_, devices_});
    }
    // Called after a failed listing too, so the session learns of the change even when the new
    // devices are unknown.
    if (callbacks_.onTopologyChanged) {
        callbacks_.onTopologyChanged();
    }
}

} // namespace tolvane
