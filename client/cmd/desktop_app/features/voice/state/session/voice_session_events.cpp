// How the voice session takes in snapshots and the numbered events of its watch.

#include "features/voice/state/session/voice_session_controller.h"

#include "features/voice/domain/voice_event_rules.h"
#include "features/voice/domain/voice_snapshot_rules.h"

#include "features/voice/domain/voice_failure.h"

#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

// Takes in snapshots from two paths: the watch's snapshot events and the replies to unary calls
// such as those in flushLocalCandidates. A call for an older epoch returns quietly, while a
// snapshot that breaks a rule throws, and on both paths the caller turns that into a close.
void VoiceSessionController::applySnapshot(const Snapshot& snapshot, int epoch)
{
    if (disposed_ || epoch != epoch_) {
        return;
    }
    // The scope expected for this session, the scope current now and the scope in the snapshot
    // must all agree. A reply that arrives after the user changed scope therefore throws here and
    // never reaches the state.
    if (!expectedScope_ || deps_.currentScope() != expectedScope_ || !voiceSnapshotMatchesScope(snapshot, *expectedScope_)) {
        throwVoiceStateError("Node 语音快照的账户或 Space 范围已失效");
    }
    if (reconcileVoiceSnapshot(currentSnapshot_, snapshot) == VoiceSnapshotDecision::ignore) {
        return;
    }
    // Runs before the assignment below, so a throw leaves both currentSnapshot_ and the published
    // state on the last accepted snapshot.
    checkCloudSnapshotKept(snapshot);
    currentSnapshot_ = snapshot;
    publish([&](VoiceSessionState& s) {
        s.phase = voiceSessionPhaseFor(snapshot.state());
        s.snapshot = snapshot;
        s.error = nullptr;
    });
    // Tried after each accepted snapshot with a cloud route, and again when acceptCloudEvent gets
    // an activate effect, so activation can be requested more than once in one epoch.
    if (snapshot.has_cloud_route()) {
        activateCloudCapture(epoch);
    }
}

void VoiceSessionController::startWatch(int epoch)
{
    // The watch is addressed by the session id and generation of the current snapshot, so without
    // one there is nothing to follow and no watch is opened.
    if (!currentSnapshot_) {
        return;
    }
    sp::WatchVoiceRealtimeSessionRequest request;
    request.set_session_id(currentSnapshot_->session_id());
    request.set_session_generation(currentSnapshot_->session_generation());
    request.set_owner_watch(currentSnapshot_->has_cloud_route());
    const auto life = life_;
    watch_ = deps_.gateway->watch(std::move(request),
        {[this, life, epoch](const sp::VoiceRealtimeSessionEvent& event) {
             // Only the life flag is checked here, because it is held by the callback and can be
             // read after the controller is gone. acceptEvent checks disposal and the epoch
             // itself.
             if (!life->destroyed) {
                 acceptEvent(epoch, event);
             }
         },
            [this, life, epoch](std::exception_ptr failure) {
                // The end of an older watch must not go further: watch_ may already hold the
                // stream of a newer start, and the reset below would drop it.
                if (stale(life, epoch)) {
                    return;
                }
                watch_.reset();
                if (failure) {
                    // A failure is passed on as the close reason even while closing. An end
                    // without failure counts as an error only when no close is running, since a
                    // close is expected to end the stream.
                    closeLater(failure);
                } else if (!closing_) {
                    closeLater(QStringLiteral("实时语音事件流已结束"));
                }
            }});
}

void VoiceSessionController::acceptEvent(int epoch, const sp::VoiceRealtimeSessionEvent& event)
{
    if (disposed_ || epoch != epoch_) {
        return;
    }
    // Sequence numbers must follow without a gap. With lastEventSequence at 4 only event 5 is
    // accepted; a repeated 4 or an early 6 closes the session, as does an event without payload.
    if (static_cast<std::int64_t>(event.sequence()) != state().lastEventSequence + 1
        || event.payload_case() == sp::VoiceRealtimeSessionEvent::PAYLOAD_NOT_SET) {
        closeLater(QStringLiteral("实时语音事件失序或缺少 payload"));
        return;
    }
    // The number is published before the payload is handled, because acceptFinal copies
    // lastEventSequence as the position of its transcript.
    publish([&](VoiceSessionState& s) { s.lastEventSequence = static_cast<std::int64_t>(event.sequence()); });
    // The rules below report a bad payload by throwing. Catching here keeps the exception out of
    // the stream callback and makes it the reason of the close.
    try {
        acceptPayload(epoch, event);
    } catch (...) {
        closeLater(std::current_exception());
    }
}

void VoiceSessionController::acceptPayload(int epoch, const sp::VoiceRealtimeSessionEvent& event)
{
    switch (event.payload_case()) {
    case sp::VoiceRealtimeSessionEvent::kSnapshot: applySnapshot(event.snapshot(), epoch); return;
    // The names are seen from the node: its local candidate is the remote one for the desktop's
    // endpoint.
    case sp::VoiceRealtimeSessionEvent::kLocalIceCandidate: acceptRemoteCandidate(epoch, event.local_ice_candidate()); return;
    case sp::VoiceRealtimeSessionEvent::kInterimTranscript: {
        const auto& interim = event.interim_transcript();
        validateVoiceTranscript(false, interim.input_turn_id(), interim.transcript());
        publish([&](VoiceSessionState& s) {
            s.interimInputTurnId = interim.input_turn_id();
            s.interimTranscript = interim.transcript();
        });
        return;
    }
    case sp::VoiceRealtimeSessionEvent::kFinalTranscript: acceptFinal(event.final_transcript()); return;
    case sp::VoiceRealtimeSessionEvent::kTurn:
        validateVoiceOutputTurn(currentSnapshot_, event.turn());
        publish([&](VoiceSessionState& s) { s.turn = event.turn(); });
        return;
    case sp::VoiceRealtimeSessionEvent::kOutput:
        // The new output is checked against the previous one, which is still in the state, so it
        // may be published only after this check.
        validateVoiceOutput(state().output, currentSnapshot_, state().turn, event.output());
        reactToOutput(epoch, event.output());
        publish([&](VoiceSessionState& s) { s.output = event.output(); });
        return;
    case sp::VoiceRealtimeSessionEvent::kInactivity:
        if (event.inactivity().observed_silence_milliseconds() < 1) {
            throwVoiceStateError("Node 返回无效静音观察事件");
        }
        publish([&](VoiceSessionState& s) {
            s.inactivitySequence = static_cast<std::int64_t>(event.sequence());
            s.observedSilenceMilliseconds = event.inactivity().observed_silence_milliseconds();
        });
        return;
    case sp::VoiceRealtimeSessionEvent::kFailure: {
        // Judged before the publish, from the output and turn the failure is measured against. A
        // recoverable failure is recorded and the phase returns to connected; any other one is
        // recorded and closes the session.
        const bool recoverable =
            isRecoverableVoiceOutputFailure(state().output, currentSnapshot_, state().turn, event.failure());
        publish([&](VoiceSessionState& s) {
            s.failure = event.failure();
            if (recoverable) {
                s.phase = VoiceSessionPhase::connected;
            }
        });
        if (!recoverable) {
            closeLater(QStringLiteral("Node 实时语音会话失败"));
        }
        return;
    }
    default: acceptCloudEvent(epoch, event); return;
    }
}

void VoiceSessionController::acceptCloudEvent(int epoch, const sp::VoiceRealtimeSessionEvent& event)
{
    // The event is applied to a copy, which is published only once accept has handled it. An
    // unknown event or a throw leaves the published cloud state unchanged.
    VoiceCloudSessionState cloud = state().cloud;
    const bool fullDuplex = state().duplexMode() == sp::VOICE_REALTIME_DUPLEX_MODE_FULL_DUPLEX;
    const VoiceCloudEventEffect effect =
        cloudEvents_.accept(event, currentSnapshot_, cloud, playingOutputTurnId_, stoppedOutputTurnId_, fullDuplex);
    if (!effect.handled) {
        throwVoiceStateError("未知实时语音事件");
    }
    publish([&](VoiceSessionState& s) { s.cloud = cloud; });
    if (effect.playback != CloudPlayback::unchanged) {
        const bool muted = effect.playback == CloudPlayback::mute;
        // Copied out of the local state because the queued mute can outlive this call. It is empty
        // when there is no cloud output.
        const std::string turnId = cloud.output ? cloud.output->output_turn_id() : std::string();
        launchGuarded([this, epoch, muted, turnId]() -> QCoro::Task<void> {
            try {
                auto muting = queueMute(epoch, muted, turnId);
                co_await std::move(muting);
            } catch (...) {
            }
        });
    }
    if (effect.captureOff) {
        // A failure closes the session inside; the event itself stands.
        launchGuarded([this, epoch, turnId = *effect.captureOff]() -> QCoro::Task<void> {
            try {
                auto pausing = queueCloudCapture(epoch, turnId, false);
                co_await std::move(pausing);
            } catch (...) {
            }
        });
    }
    if (effect.activate) {
        activateCloudCapture(epoch);
    }
    // Comes last, so the cloud state this event produced is already published when the session
    // starts to close.
    if (effect.closeReason) {
        closeLater(*effect.closeReason);
    }
}

// Accepts each input turn once. A repeat with the same text is ignored, so the transcript list
// gets no duplicate, and a repeat with different text throws.
void VoiceSessionController::acceptFinal(const sp::VoiceRealtimeFinalTranscript& final)
{
    validateVoiceTranscript(true, final.input_turn_id(), final.transcript());
    if (!currentSnapshot_) {
        throwVoiceStateError("final transcript 缺少会话身份");
    }
    // A cloud caption must belong to audio the node committed; the chat's history holds that audio.
    const bool cloud = currentSnapshot_->has_cloud_route();
    if (cloud && !cloudEvents_.isCommitted(final.input_turn_id())) {
        throwVoiceStateError("云字幕缺少已提交音频身份");
    }
    // The zero bytes keep the parts apart: without them the id "a" with generation "bc" would give
    // the same key as "ab" with "c".
    std::string key = currentSnapshot_->session_id();
    key.push_back('\0');
    key += currentSnapshot_->session_generation();
    key.push_back('\0');
    key += final.input_turn_id();
    if (const auto seen = acceptedFinals_.find(key); seen != acceptedFinals_.end()) {
        if (seen->second != final.transcript()) {
            throwVoiceStateError("同一语音 input turn 返回了不同 final transcript");
        }
        return;
    }
    acceptedFinals_.emplace(key, final.transcript());
    const VoiceFinalTranscript accepted{currentSnapshot_->session_id(), currentSnapshot_->session_generation(),
        final.input_turn_id(), final.transcript()};
    publish([&](VoiceSessionState& s) {
        s.finalTranscripts.push_back(accepted);
        s.finalTranscript = final.transcript();
        s.finalInputTurnId = final.input_turn_id();
        s.interimTranscript.clear();
        s.interimInputTurnId.clear();
        if (cloud) {
            // acceptEvent has already published this event's number, so a final transcript in
            // event 8 sets historySequence to 8.
            s.cloud.historySequence = s.lastEventSequence;
        }
    });
}

void VoiceSessionController::reactToOutput(int epoch, const sp::VoiceRealtimeOutputEvent& output)
{
    const std::string& turnId = output.output_turn_id();
    bool muted = false;
    // A start of the turn held in stoppedOutputTurnId_ is ignored, so a late event cannot unmute
    // it. If "t1" is stopped, STARTED for "t1" changes nothing, while STARTED for "t2" clears the
    // mark, makes "t2" the playing turn and queues an unmute.
    if (output.state() == sp::VOICE_REALTIME_OUTPUT_STATE_STARTED && turnId != stoppedOutputTurnId_) {
        stoppedOutputTurnId_.clear();
        playingOutputTurnId_ = turnId;
    } else if ((output.state() == sp::VOICE_REALTIME_OUTPUT_STATE_CANCELLED
                   || output.state() == sp::VOICE_REALTIME_OUTPUT_STATE_FAILED)
        && turnId == playingOutputTurnId_) {
        muted = true;
    } else {
        return;
    }
    // A mute started by an event never fails the event; a failure closes the session.
    launchGuarded([this, epoch, muted, turnId]() -> QCoro::Task<void> {
        try {
            auto muting = queueMute(epoch, muted, turnId);
            co_await std::move(muting);
        } catch (...) {
        }
    });
}

} // namespace tolvane
