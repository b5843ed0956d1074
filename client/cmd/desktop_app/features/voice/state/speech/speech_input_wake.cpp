// SpeechInputController's wake-word listening and test: a KWS realtime voice session carries the
// microphone, a wake-word control session on it reports detections.

#include "features/voice/state/speech/speech_input_controller.h"

#include "features/voice/domain/voice_failure.h"

#include "core/async/guarded_launch.h"
#include "core/services/public_error_message.h"

#include <QMetaObject>

namespace tolvane {

namespace sp = brivanta::facade::speech;

QCoro::Task<void> SpeechInputController::startWakeWordListening(std::function<void()> onDetected)
{
    return startWakeWord(std::move(onDetected), false);
}

QCoro::Task<void> SpeechInputController::startWakeWordTest(std::function<void()> onDetected)
{
    return startWakeWord(std::move(onDetected), true);
}

QCoro::Task<void> SpeechInputController::startWakeWord(std::function<void()> onDetected, bool testing)
{
    const int token = ++token_;
    const auto scope = deps_.currentScope();
    if (!scope) {
        throwVoiceStateError("当前账户或 Space 尚不可用于唤醒");
    }
    const auto alive = alive_;
    auto initializing = initialize();
    co_await std::move(initializing);
    if (!*alive || token != token_) {
        co_return;
    }
    const std::optional<sp::KWSModelInfo> model = selectedKwsModel();
    if (!model || !model->installed()) {
        throwVoiceStateError("KWS model is not installed");
    }
    auto stopping = stop(false);
    co_await std::move(stopping);
    if (!*alive || token != token_) {
        co_return;
    }
    mode_ = testing ? SpeechInputMode::testingWakeWord : SpeechInputMode::listeningWakeWord;
    notify();

    auto starting = deps_.startVoiceSession(sp::VOICE_REALTIME_PURPOSE_KWS, false, *scope, std::nullopt);
    const VoiceSessionState state = co_await std::move(starting);
    if (!*alive || disposed_) {
        co_return;
    }
    if (!state.ready() && state.error) {
        // The session failed. Speech input stopped as it heard so (a newer token then), else it
        // stops now; either way the start says why: the session's failure names what the user can
        // act on (no audio device, say), where a start that just ended would look like listening.
        if (token == token_) {
            auto leaving = stop(true);
            co_await std::move(leaving);
        }
        std::rethrow_exception(state.error);
    }
    if (token != token_) {
        co_return;
    }
    if (deps_.currentScope() != scope) {
        auto leaving = stop(true);
        co_await std::move(leaving);
        co_return;
    }
    if (!state.ready() || !state.snapshot) {
        auto leaving = stop(true);
        co_await std::move(leaving);
        throwVoiceStateError("WebRTC KWS media session is not ready");
    }
    WakeWordSessionStart start{model->model_id(), state.snapshot->session_id(), state.snapshot->session_generation(),
        settings_.wakePhrase, testing};
    auto opening = deps_.startWakeWordSession(std::move(start));
    const sp::WakeWordSessionResponse answer = co_await std::move(opening);
    if (!*alive) {
        co_return;
    }
    const std::string wakeSessionId = answer.wake_session_id();
    if (token != token_) {
        // Overtaken meanwhile: the session the node opened for this start goes at once.
        if (!QString::fromStdString(wakeSessionId).trimmed().isEmpty()) {
            try {
                auto closing = deps_.stopWakeWordSession(wakeSessionId);
                co_await std::move(closing);
            } catch (...) {
            }
        }
        co_return;
    }
    if (answer.has_error() || QString::fromStdString(wakeSessionId).trimmed().isEmpty()) {
        auto leaving = stop(true);
        co_await std::move(leaving);
        throwVoiceStateError("Node did not start KWS control session");
    }
    wakeSessionId_ = wakeSessionId;
    wakeRules_.emplace(wakeSessionId);
    onWakeDetected_ = std::move(onDetected);
    SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers;
    handlers.onEvent = [this, alive, token](const sp::WakeWordSessionEvent& event) {
        if (*alive) {
            acceptWakeEvent(token, event);
        }
    };
    handlers.onEnd = [this, alive, token](std::exception_ptr failure) {
        if (*alive) {
            wakeStreamEnded(token, std::move(failure));
        }
    };
    wakeWatch_ = deps_.watchWakeWordSession(wakeSessionId, std::move(handlers));
}

void SpeechInputController::acceptWakeEvent(int token, const sp::WakeWordSessionEvent& event)
{
    if (disposed_ || token != token_ || !wakeRules_) {
        return;
    }
    const WakeWordEventVerdict verdict = wakeRules_->accept(event);
    if (verdict.detected && onWakeDetected_) {
        QMetaObject::invokeMethod(this, [callback = onWakeDetected_] { callback(); }, Qt::QueuedConnection);
    }
    if (verdict.failed) {
        stopLater(token);
    }
}

void SpeechInputController::stopLater(int token)
{
    // Not from inside the stream's own callback: the stop releases the stream.
    QMetaObject::invokeMethod(
        this,
        [this, token] {
            if (!disposed_ && token == token_) {
                launchGuarded(stop(true));
            }
        },
        Qt::QueuedConnection);
}

void SpeechInputController::wakeStreamEnded(int token, std::exception_ptr failure)
{
    if (disposed_ || token != token_ || !failure) {
        return;
    }
    error_ = publicErrorMessage(failure);
    notify();
    stopLater(token);
}

} // namespace tolvane
