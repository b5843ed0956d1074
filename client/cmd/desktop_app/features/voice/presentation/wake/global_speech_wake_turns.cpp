/*
 * Translates turn state changes into what the wake card shows and hands speech input back to the
 * sync pass once a conversation ends. A new error goes to showFailure(), otherwise a bound turn
 * picks the phase. Independently of that, the step from bound to unbound stops speech and queues a
 * sync request.
 */
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"

#include <QMetaObject>

namespace tolvane {

namespace {

bool isSpeechOutputFailure(std::exception_ptr error)
{
    // An exception_ptr reveals its type only by being rethrown; the caller has to pass a non-null
    // one.
    try {
        std::rethrow_exception(error);
    } catch (const SpeechOutputFailure&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

void GlobalSpeechWakeListener::turnChanged(const VoiceTurnState& previous, const VoiceTurnState& next)
{
    // Compared with the previous state so that an error carried along through later changes is
    // reported once.
    if (next.error && next.error != previous.error) {
        showFailure(next.error, isSpeechOutputFailure(next.error), FailureOrigin::user);
    } else if (next.bound()) {
        switch (next.phase) {
        case VoiceTurnPhase::submitting:
        case VoiceTurnPhase::executing:
            sync_->showPhase(GlobalSpeechPhase::executing,
                tolvane::tr(QStringLiteral("llm.voice.status.executing"), QStringLiteral("Agent 正在处理")));
            break;
        case VoiceTurnPhase::waitingOutput:
        case VoiceTurnPhase::speaking:
            sync_->showPhase(GlobalSpeechPhase::speaking,
                tolvane::tr(QStringLiteral("llm.voice.status.speaking"), QStringLiteral("正在播报回答")));
            break;
        case VoiceTurnPhase::closing:
            sync_->showPhase(GlobalSpeechPhase::restoring,
                tolvane::tr(QStringLiteral("llm.voice.status.restoring"), QStringLiteral("正在恢复唤醒")));
            break;
        default:
            sync_->showPhase(GlobalSpeechPhase::transcribing,
                tolvane::tr(QStringLiteral("llm.voice.status.transcribing"), QStringLiteral("正在识别语音")));
            break;
        }
    }
    // Checked apart from the branches above, so a turn that ends with an error is cleaned up too.
    if (previous.bound() && !next.bound()) {
        if (stopSpeech_) {
            launchGuarded(stopSpeech_());
        }
        // On a later loop turn: a conversation also ends while its controller is being disposed
        // (a new routing scope), when the pass may not yet read what it reads.
        QMetaObject::invokeMethod(this, [this] {
            // Evaluated when the queued call runs, so a wake that began in between is not
            // disturbed by a pass.
            if (!start_->handling()) {
                requestSync();
            }
        }, Qt::QueuedConnection);
    }
}

} // namespace tolvane
