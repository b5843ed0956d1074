/*
 * Starts a voice turn as a chat run and splits its life into two one-shot results.
 * beginVoiceMessage checks the turn, launches sendTurn on its own and waits for the receipt, which
 * the onStarted callback completes. sendTurn runs on until the send is over and then settles the
 * outcome that the receipt carries. A send that ends or throws before the start fails the receipt
 * instead, so the caller is not left waiting.
 */
#include "features/voice/state/turns/voice_message_submission.h"

#include "features/chat/state/message_list_notifier.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

#include <vector>

namespace tolvane {

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwInvalidFinal() { throw ArgumentError(QStringLiteral("语音回合缺少有效 final")); }
[[noreturn]] void throwNotSubmittable()
{
    throw StateError(QStringLiteral("语音工作区不可提交，未将语音降级为文字引导"));
}
std::exception_ptr notStarted(MessageSendOutcome outcome)
{
    return std::make_exception_ptr(
        StateError(QStringLiteral("语音 Agent 未启动：") + QString::fromLatin1(messageSendOutcomeName(outcome))));
}

// Runs the send to its end and settles the receipt and the outcome on the way.
QCoro::Task<void> sendTurn(QPointer<MessageListNotifier> list, VoiceTurnCommand command, RunInputBinding binding,
    std::shared_ptr<OneShot<VoiceRunReceipt>> receipt, std::shared_ptr<OneShot<MessageSendOutcome>> outcome)
{
    std::vector<RunSkillSecretInput> noSecrets;
    MessageListNotifier::TurnOptions options;
    options.providerIdOverride = command.conversation.providerId;
    options.onStarted = [receipt, outcome, binding](const QString& runId, std::function<void()> detach) {
        VoiceRunReceipt started;
        started.runId = runId.toStdString();
        started.binding = binding;
        started.outcome = outcome;
        // Detaching alone does not finish the release: it also waits until sendTurn has settled
        // the outcome, so whoever awaits it knows the send is over.
        started.release = [detach = std::move(detach), outcome]() -> QCoro::Task<void> {
            detach();
            co_await outcome->wait();
        };
        receipt->complete(std::move(started));
    };
    try {
        auto sending = list->sendTurn(command.transcript, binding, noSecrets, std::move(options));
        const MessageSendOutcome ended = co_await std::move(sending);
        outcome->complete(ended);
        // Matters when the send ended without onStarted having run. After a start the receipt is
        // already settled, and this relies on the first settlement standing.
        receipt->fail(notStarted(ended));
    } catch (...) {
        // Settled with a value, not an error, so a release waiting on the outcome returns
        // normally.
        outcome->complete(MessageSendOutcome::failed);
        receipt->fail(std::current_exception());
    }
}

} // namespace

QCoro::Task<VoiceRunReceipt> beginVoiceMessage(MessageListNotifier& list, VoiceTurnCommand command)
{
    // Copied out first, because command is moved into sendTurn below.
    const RunInputBinding binding = command.input.binding();
    if (!binding.isValid() || command.transcript.trimmed().isEmpty()) {
        throwInvalidFinal();
    }
    const std::optional<MessageListScope>& scope = list.boundScope();
    const SpeechSessionTarget& target = command.conversation.target;
    if (!scope || scope->projectId != target.projectId || scope->threadId != target.threadId || list.isGenerating()) {
        throwNotSubmittable();
    }
    auto receipt = std::make_shared<OneShot<VoiceRunReceipt>>();
    auto outcome = std::make_shared<OneShot<MessageSendOutcome>>();
    launchGuarded(sendTurn(QPointer<MessageListNotifier>(&list), std::move(command), binding, receipt, outcome));
    co_return co_await receipt->wait();
}

} // namespace tolvane
