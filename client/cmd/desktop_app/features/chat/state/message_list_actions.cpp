#include "features/chat/state/message_list_notifier.h"

#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/message_list_support.h"
#include "features/chat/state/regeneration_source.h"

#include <QUuid>

#include <algorithm>

// The bubbles' actions on an answer: regenerating it as a new branch and rating it.

namespace tolvane {

namespace {

using message_list::logger;
using message_list::SecretWiper;

// The node agent pages a thread's runs; the source of an answer on screen is among the latest.
constexpr int kRegenerationRunPage = 100;

} // namespace

QCoro::Task<void> MessageListNotifier::regenerateMessage(QString assistantMessageId, CollectSkillSecrets collectSkillSecrets)
{
    QPointer<MessageListNotifier> self(this);
    if (!state().hasValue() || !boundScope_ || !isCurrentScope(*boundScope_) || generating_)
        co_return;
    const MessageListScope scope = *boundScope_;
    const auto source = resolveRegenerationSource(messages(), assistantMessageId);
    if (!source)
        co_return;

    std::vector<RunSkillSecretInput> secrets;
    SecretWiper wiper(secrets);
    std::optional<MessageSendOutcome> outcome;
    try {
        auto listing = backend_.listRunInfos(scope.threadId.toStdString(), kRegenerationRunPage);
        const std::vector<RunInfo> runs = co_await std::move(listing);
        // An answer of another conversation is never regenerated.
        if (!self || !state().hasValue() || !isCurrentScope(scope))
            co_return;
        const auto sourceRun = std::find_if(runs.cbegin(), runs.cend(),
            [&](const RunInfo& run) { return run.assistantMessageId == source->answer.id; });
        if (sourceRun == runs.cend() || !sourceRun->canRegenerate()) {
            logger().w(QStringLiteral("regenerateMessage: 未找到所选回答对应的终态源 Run"));
            co_return;
        }
        const std::string sourceRunId = sourceRun->runId.toStdString();
        const std::string requestId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        std::vector<SkillSecretInputRequirement> requirements =
            co_await backend_.runSkillSecretRequirements(sourceRunId);
        if (!requirements.empty()) {
            if (!collectSkillSecrets)
                co_return;
            auto collecting = collectSkillSecrets(std::move(requirements));
            std::optional<std::vector<RunSkillSecretInput>> typed = co_await std::move(collecting);
            if (!typed)
                co_return;
            secrets = std::move(*typed);
            // The dialog may have stayed open while the user moved on or another run started.
            if (!self || !isCurrentScope(scope) || generating_)
                co_return;
        }
        if (backend_.hasPendingRunStart(scope.threadId)) {
            logger().w(QStringLiteral("regenerateMessage: 新分支未完成，源消息保持不变"));
            co_return;
        }
        // The node agent answers the same message again: the turn is the one on screen, not a copy
        // of it, and the new answer goes where the old one stands. An answer that left the list
        // meanwhile (a reload) has no place to take.
        const auto onScreen = resolveRegenerationSource(messages(), assistantMessageId);
        if (!onScreen)
            co_return;
        RunStarter starter = [backend = &backend_, requestId, sourceRunId, threadId = scope.threadId.toStdString(),
                                 message = source->prompt.content.toStdString()](
                                 std::vector<RunSkillSecretInput>& inputs) {
            return backend->regenerateRunStream(requestId, inputs, sourceRunId, threadId, message);
        };
        auto consuming = consumeNewRun(scope, std::move(starter), onScreen->prompt, secrets, {}, assistantMessageId);
        outcome = co_await std::move(consuming);
    } catch (...) {
        logger().w(QStringLiteral("regenerateMessage: 新分支启动失败，源消息保持不变"), {.error = std::current_exception()});
        co_return;
    }
    if (outcome != MessageSendOutcome::completed)
        logger().w(QStringLiteral("regenerateMessage: 新分支未完成，源消息保持不变"));
}

QCoro::Task<void> MessageListNotifier::rateMessage(QString messageId, int rating)
{
    QPointer<MessageListNotifier> self(this);
    if (!currentScope_ || currentScope_->threadId.isEmpty())
        co_return;
    try {
        co_await backend_.rateMessage(messageId.toStdString(), rating, currentScope_->threadId.toStdString());
    } catch (...) {
        logger().w(QStringLiteral("rateMessage 失败"), {.error = std::current_exception()});
        co_return;
    }
    if (!self || !state().hasValue() || !state().value())
        co_return;
    const QList<ChatMessage>& current = *state().value();
    const auto rated = std::find_if(
        current.cbegin(), current.cend(), [&](const ChatMessage& message) { return message.id == messageId; });
    if (rated != current.cend())
        updateAssistant(messageId, rated->copyWith({.rating = rating}));
}

} // namespace tolvane
