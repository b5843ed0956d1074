// The ICE exchange, the endpoint's connection state and the device controller's changes.

#include "features/voice/state/session/voice_session_controller.h"

#include "features/voice/domain/voice_wire.h"

#include "features/voice/domain/voice_device_rules.h"
#include "features/voice/domain/voice_failure.h"

#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

void VoiceSessionController::acceptLocalCandidate(int epoch, const AudioEndpointIceCandidate& candidate)
{
    if (disposed_ || epoch != epoch_) {
        return;
    }
    // The sequence checker belongs to one epoch. A candidate with no checker, with one from
    // another epoch, or refused by it closes the session instead of being sent.
    if (!localIceSequence_ || localIceSequence_->epoch != epoch || !localIceSequence_->accept(candidate)) {
        closeLater(QStringLiteral("App ICE candidate 形态或顺序无效"));
        return;
    }
    pendingLocalCandidates_.push_back(candidate);
    // Candidates found before the answer was submitted stay in the queue; once it is submitted,
    // each new one is flushed at once, together with whatever still waits.
    if (answerSubmitted_) {
        flushLocalCandidates(epoch);
    }
}

void VoiceSessionController::flushLocalCandidates(int epoch)
{
    const auto life = life_;
    while (!pendingLocalCandidates_.empty()) {
        const AudioEndpointIceCandidate candidate = pendingLocalCandidates_.front();
        pendingLocalCandidates_.pop_front();
        // Numbered when taken from the queue, not when sent, so revisions follow the order of
        // discovery. With the counter at 0, two waiting candidates get 1 and 2.
        const std::uint64_t revision = ++localCandidateSequence_;
        auto send = mutationQueue_->enqueue([this, life, epoch, candidate, revision]() -> QCoro::Task<void> {
            // Checked when the task runs, since the session may have been replaced while it waited
            // in the queue.
            if (stale(life, epoch) || !currentSnapshot_) {
                co_return;
            }
            sp::AddVoiceRealtimeRemoteIceCandidateRequest request;
            request.set_request_id(deps_.requestIds());
            request.set_session_id(currentSnapshot_->session_id());
            request.set_session_generation(currentSnapshot_->session_generation());
            // Read inside the task because the reply to an earlier candidate may have moved
            // currentSnapshot_ to a newer revision by then.
            request.set_expected_session_revision(currentSnapshot_->revision());
            auto* wire = request.mutable_candidate();
            wire->set_candidate(candidate.candidate.toStdString());
            wire->set_sdp_mid(candidate.sdpMid.toStdString());
            wire->set_sdp_mline_index(static_cast<std::uint32_t>(candidate.sdpMLineIndex));
            wire->set_end_of_candidates(candidate.endOfCandidates);
            wire->set_ice_generation(offerGeneration_);
            wire->set_candidate_revision(revision);
            auto call = deps_.gateway->addCandidate(std::move(request));
            const auto snapshot = co_await std::move(call);
            // The epoch can end during the call, so it is checked again before the reply touches
            // the state.
            if (!stale(life, epoch)) {
                applySnapshot(snapshot, epoch);
            }
        });
        // A separate task waits for the result, so the loop can queue the next candidate without
        // blocking. A failed send closes the session only if its epoch is still the current one.
        launchGuarded([this, life, epoch, send = std::move(send)]() mutable -> QCoro::Task<void> {
            try {
                co_await std::move(send);
            } catch (...) {
                if (!stale(life, epoch)) {
                    closeLater(std::current_exception());
                }
            }
        });
    }
}

void VoiceSessionController::acceptRemoteCandidate(int epoch, const sp::VoiceRealtimeIceCandidate& candidate)
{
    // An end marker must carry no candidate text, and an ordinary candidate must carry some.
    const bool shaped = candidate.end_of_candidates() ? candidate.candidate().empty() : isNonBlank(candidate.candidate());
    // After revision 2 only 3 is accepted, only for the current offer's generation, and nothing
    // after the end marker. The throw reaches acceptEvent, which closes the session.
    if (candidate.ice_generation() != offerGeneration_ || candidate.candidate_revision() != lastRemoteCandidateRevision_ + 1
        || remoteCandidatesEnded_ || !shaped) {
        throwVoiceStateError("Node ICE candidate 代次或顺序无效");
    }
    // Advanced before the endpoint has added the candidate, so the next event can be checked while
    // this one still waits in the queue.
    lastRemoteCandidateRevision_ = candidate.candidate_revision();
    remoteCandidatesEnded_ = candidate.end_of_candidates();
    AudioEndpointIceCandidate remote;
    remote.candidate = QString::fromStdString(candidate.candidate());
    remote.sdpMid = QString::fromStdString(candidate.sdp_mid());
    remote.sdpMLineIndex = static_cast<int>(candidate.sdp_mline_index());
    remote.endOfCandidates = candidate.end_of_candidates();
    const auto life = life_;
    auto add = remoteCandidateQueue_->enqueue([this, life, epoch, remote]() -> QCoro::Task<void> {
        if (stale(life, epoch)) {
            co_return;
        }
        auto adding = deps_.endpoint->addRemoteCandidate(remote);
        co_await std::move(adding);
    });
    launchGuarded([this, life, epoch, add = std::move(add)]() mutable -> QCoro::Task<void> {
        try {
            co_await std::move(add);
        } catch (...) {
            if (!stale(life, epoch)) {
                closeLater(std::current_exception());
            }
        }
    });
}

void VoiceSessionController::pinVoiceDevices(std::optional<QString>& input, std::optional<QString>& output) const
{
    // Without loaded settings both arguments keep the values the caller passed in.
    if (deps_.devices && deps_.devices->state().settings) {
        input = fixedVoiceDevice(deps_.devices->state().settings->input());
        output = fixedVoiceDevice(deps_.devices->state().settings->output());
    }
}

std::function<void(AudioEndpointConnectionState)> VoiceSessionController::followEndpointState(
    std::shared_ptr<Life> life, int epoch)
{
    // The shared life is checked before the controller is touched, because the endpoint may call
    // back after its destruction. Calls from an older epoch are dropped in acceptEndpointState.
    return [this, life = std::move(life), epoch](AudioEndpointConnectionState connection) {
        if (!life->destroyed) {
            acceptEndpointState(epoch, connection);
        }
    };
}

void VoiceSessionController::acceptEndpointState(int epoch, AudioEndpointConnectionState connection)
{
    if (disposed_ || epoch != epoch_) {
        return;
    }
    // Published before the close is requested, so the state shows which connection state ended the
    // session.
    publish([&](VoiceSessionState& s) { s.endpointState = connection; });
    if (connection == AudioEndpointConnectionState::failed || connection == AudioEndpointConnectionState::closed
        || connection == AudioEndpointConnectionState::disconnected) {
        closeLater(QStringLiteral("WebRTC 音频连接已中断"));
    }
}

void VoiceSessionController::acceptDeviceState()
{
    // Device changes matter here only once a session snapshot exists.
    if (disposed_ || !currentSnapshot_) {
        return;
    }
    const VoiceDeviceState& devices = deps_.devices->state();
    if (devices.error) {
        closeLater(devices.error);
        return;
    }
    // Only a fixed output with a usable id is applied to the running endpoint. For other
    // selections this method leaves the endpoint's output as it is.
    if (!devices.settings || devices.settings->output().mode() != sp::AUDIO_ROUTER_SELECTION_MODE_FIXED
        || !isNonBlank(devices.settings->output().fixed_device_id())) {
        return;
    }
    const QString output = QString::fromStdString(devices.settings->output().fixed_device_id()).trimmed();
    const auto life = life_;
    // Device changes carry no epoch, so the current one is captured here. A selection that fails
    // after a newer start then cannot close that newer session.
    const int epoch = epoch_;
    launchGuarded([this, life, epoch, output]() -> QCoro::Task<void> {
        try {
            auto selecting = deps_.endpoint->selectAudioOutput(output);
            co_await std::move(selecting);
        } catch (...) {
            if (!stale(life, epoch)) {
                closeLater(std::current_exception());
            }
        }
    });
}

} // namespace tolvane
