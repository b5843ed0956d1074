/*
 * Applies cloud session events to the session state and returns what the caller has to do about
 * playback, capture or closing. Events build on each other: a commit admits a run binding, and a
 * binding admits output, context and usage for that pair of ids. Most events pass the ledger's
 * check before this code records them. The output turns kept here add the rule for how one turn
 * may move from start to end.
 */
#include "features/voice/state/session/voice_cloud_events.h"

#include "core/utils/app_errors.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

using Event = sp::VoiceRealtimeSessionEvent;

[[noreturn]] void refuse(const char* message)
{
    throw StateError(QString::fromUtf8(message));
}

// Runs one of the ledger's checks; its failure is the user's text of that event kind.
template <class Check>
void checked(const char* message, Check check)
{
    try {
        check();
    } catch (const std::exception&) {
        refuse(message);
    }
}

// Two absent messages are equal and one absent differs from one present; the pointer comparison
// covers both cases.
bool sameMessage(const google::protobuf::Message* a, const google::protobuf::Message* b)
{
    if (!a || !b) {
        return a == b;
    }
    return google::protobuf::util::MessageDifferencer::Equals(*a, *b);
}

// Both ids must be in the same binding. With (t1, r1) and (t2, r2) bound, the pair (t1, r2) is not
// accepted.
bool boundRun(const VoiceCloudSessionState& state, const std::string& inputTurnId, const std::string& runId)
{
    return std::any_of(state.runs.cbegin(), state.runs.cend(), [&](const CloudVoiceRunBinding& binding) {
        return binding.inputTurnId == inputTurnId && binding.runId == runId;
    });
}

} // namespace

// Spelled out because protobuf messages have no operator==, so this one cannot be defaulted.
bool VoiceCloudSessionState::operator==(const VoiceCloudSessionState& other) const
{
    return runs == other.runs && historySequence == other.historySequence && capture == other.capture
        && sameMessage(output ? &*output : nullptr, other.output ? &*other.output : nullptr)
        && sameMessage(context ? &*context : nullptr, other.context ? &*other.context : nullptr);
}

VoiceCloudEventEffect VoiceCloudEvents::accept(const Event& event,
    const std::optional<sp::VoiceRealtimeSessionSnapshot>& snapshot, VoiceCloudSessionState& state,
    std::string& playing, std::string& stopped, bool fullDuplex)
{
    VoiceCloudEventEffect effect;
    // Without a cloud route the event is left unhandled and no state is touched.
    if (!snapshot || !snapshot->has_cloud_route()) {
        return effect;
    }
    const std::int64_t sequence = static_cast<std::int64_t>(event.sequence());
    effect.handled = true;
    switch (event.payload_case()) {
    case Event::kCloudReadiness: {
        checked("云语音 READY 与权威快照不一致", [&] { ledger_.readiness(event.cloud_readiness(), *snapshot); });
        const auto readiness = event.cloud_readiness().state();
        // These two states end the session; any other state that passed the ledger asks for
        // activation.
        if (readiness == sp::VOICE_CLOUD_READINESS_STATE_REVOKED
            || readiness == sp::VOICE_CLOUD_READINESS_STATE_CLEANUP_PENDING) {
            effect.closeReason = QStringLiteral("云语音已撤销，提供方清理状态由 Node 跟踪");
        } else {
            effect.activate = true;
        }
        return effect;
    }
    case Event::kInputCommitted:
        checked("云音频提交身份无效", [&] { ledger_.inputCommitted(event.input_committed()); });
        // Recorded only after the check, so a refused commit cannot admit a run later. Repeating
        // an id changes nothing in the set.
        committed_.insert(event.input_committed().input_turn_id());
        return effect;
    case Event::kRunBound: {
        const auto& bound = event.run_bound();
        // The input has to be committed before its run, and the run must be the one the snapshot
        // names.
        if (!committed_.contains(bound.input_turn_id()) || bound.run_id().empty() || bound.run_id() != snapshot->run_id()
            || bound.execution() != sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME) {
            refuse("云音频未关联真实 Run");
        }
        // Searching for either id finds conflicts as well as repeats. With (t1, r1) bound, a
        // second (t1, r1) is ignored, while (t1, r2) and (t2, r1) are refused.
        const auto same = std::find_if(state.runs.cbegin(), state.runs.cend(), [&](const CloudVoiceRunBinding& binding) {
            return binding.inputTurnId == bound.input_turn_id() || binding.runId == bound.run_id();
        });
        if (same != state.runs.cend()) {
            if (same->inputTurnId != bound.input_turn_id() || same->runId != bound.run_id()) {
                refuse("云音频 Run 身份冲突");
            }
            return effect;
        }
        checked("云音频未关联真实 Run", [&] { ledger_.runBound(bound, *snapshot); });
        state.runs.push_back({snapshot->session_id(), snapshot->session_generation(), bound.input_turn_id(), bound.run_id()});
        return effect;
    }
    case Event::kTranscriptUnavailable:
        checked("云字幕缺失事件没有音频身份", [&] { ledger_.transcriptUnavailable(event.transcript_unavailable()); });
        state.historySequence = sequence;
        return effect;
    case Event::kCloudOutputBuffer:
        acceptOutput(event.cloud_output_buffer(), *snapshot, state, playing, stopped, fullDuplex, effect);
        return effect;
    case Event::kCloudContext: {
        const auto& context = event.cloud_context();
        const auto known = outputs_.find(context.output_turn_id());
        // An output turn not seen yet is allowed here; the run binding below must hold in either
        // case.
        if (known != outputs_.end()
            && (known->second.input_turn_id() != context.input_turn_id() || known->second.run_id() != context.run_id())) {
            refuse("云上下文与输出身份不一致");
        }
        if (!boundRun(state, context.input_turn_id(), context.run_id())) {
            refuse("云输出上下文身份无效");
        }
        checked("云输出上下文身份无效", [&] { ledger_.context(context); });
        state.context = context;
        // The context is stored before the close is requested, so the state shows why the session
        // ended.
        if (context.state() == sp::VOICE_CLOUD_CONTEXT_STATE_UNCONFIRMED) {
            effect.closeReason = QStringLiteral("云端未确认旧音频上下文截断，请重新建立会话");
        }
        return effect;
    }
    case Event::kCloudResponseUsage: {
        const auto& usage = event.cloud_response_usage();
        if (!boundRun(state, usage.input_turn_id(), usage.run_id())) {
            refuse("云用量没有原 Run 身份");
        }
        checked("云用量没有原 Run 身份", [&] { ledger_.usage(usage); });
        state.historySequence = sequence;
        return effect;
    }
    default:
        // Takes back the early true, so that the caller treats other payloads as not consumed.
        effect.handled = false;
        return effect;
    }
}

void VoiceCloudEvents::acceptOutput(const sp::VoiceCloudOutputBufferEvent& event,
    const sp::VoiceRealtimeSessionSnapshot& snapshot, VoiceCloudSessionState& state, std::string& playing,
    std::string& stopped, bool fullDuplex, VoiceCloudEventEffect& effect)
{
    if (event.output_turn_id().empty() || !boundRun(state, event.input_turn_id(), event.run_id())
        || event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_UNSPECIFIED) {
        refuse("云输出缓冲未绑定原 Run");
    }
    const auto known = outputs_.find(event.output_turn_id());
    if (known != outputs_.end()) {
        if (known->second.input_turn_id() != event.input_turn_id() || known->second.run_id() != event.run_id()) {
            refuse("云输出身份发生变化");
        }
        // A repeated state is dropped before the ledger and before any playback or capture effect,
        // so it cannot unmute or pause twice.
        if (known->second.state() == event.state()) {
            return;
        }
        // A known turn never starts again and nothing follows cleared. Started then cleared
        // passes; cleared then started is refused.
        if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED
            || known->second.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED) {
            refuse("云输出终态不能重新开始");
        }
    } else if (event.state() != sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED
        || outputs_.size() >= VoiceCloudEventLedger::kMaxOutputTurns) {
        // Reached when an unknown turn does not begin with a start, and also when a new turn would
        // exceed kMaxOutputTurns, since finished turns stay in the map.
        refuse("云输出缺少开始事件");
    }
    if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED
        && (snapshot.active_output_turn_id() != event.output_turn_id() || snapshot.run_id() != event.run_id())) {
        refuse("云输出不是当前播放轮");
    }
    checked("云输出缓冲未绑定原 Run", [&] { ledger_.outputBuffer(event, snapshot); });
    // Stored after all checks, so a refused event leaves the turn's last accepted state as the
    // basis for the next one.
    outputs_[event.output_turn_id()] = event;
    if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED) {
        // A late start of the turn the user stopped must not bring its sound back. With "o1"
        // stopped, a start of "o1" leaves playback alone, while "o2" unmutes and clears the stop.
        if (event.output_turn_id() != stopped) {
            playing = event.output_turn_id();
            stopped.clear();
            effect.playback = CloudPlayback::unmute;
        }
    } else if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED && event.output_turn_id() == playing) {
        // Clearing an older turn does not mute the one now playing.
        effect.playback = CloudPlayback::mute;
    }
    // Half duplex: the microphone pauses for the answer and waits for the user afterwards.
    if (!fullDuplex) {
        if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED) {
            state.capture = CloudCapturePhase::pausedOutput;
            effect.captureOff = event.output_turn_id();
        } else if (state.capture == CloudCapturePhase::pausedOutput && state.output
            && state.output->output_turn_id() == event.output_turn_id()) {
            // state.output still holds the previous event here, so only the end of the latest turn
            // releases the pause. The assignment below has to stay last for this comparison to
            // work.
            state.capture = CloudCapturePhase::awaitingUser;
        }
    }
    state.output = event;
}

} // namespace tolvane
