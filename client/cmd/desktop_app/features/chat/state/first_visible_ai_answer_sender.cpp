/*
 * Wraps a send between two snapshots of the conversation. Typed and voice turns both go through
 * sendTurn, which checks the project, records the known answers, awaits the list's send and
 * compares the result before marking the first answer. The secrets are passed by reference through
 * every step, so the caller's vector has to outlive the returned task.
 */
#include "features/chat/state/first_visible_ai_answer_sender.h"

#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/first_visible_ai_answer.h"
#include "features/chat/state/message_list_support.h"

#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

FirstVisibleAiAnswerSender::FirstVisibleAiAnswerSender(
    MessageListNotifier& list, ConversationScopeHolder& scope, MarkAnswered markAnswered)
    : list_(list), scope_(scope), markAnswered_(std::move(markAnswered))
{
}

QCoro::Task<MessageSendOutcome> FirstVisibleAiAnswerSender::send(QString text, QString projectId,
    std::vector<brivanta::facade::llm::Attachment> attachments, std::vector<RunSkillSecretInput>& skillSecrets)
{
    auto sending = sendTurn(std::move(text), std::nullopt, std::move(projectId), std::move(attachments), skillSecrets);
    co_return co_await std::move(sending);
}

QCoro::Task<MessageSendOutcome> FirstVisibleAiAnswerSender::sendVoice(
    QString text, RunInputBinding binding, QString projectId, std::vector<RunSkillSecretInput>& skillSecrets)
{
    // The wiper clears the secrets as the exception leaves, because this path never reaches the
    // list.
    if (binding.origin != RunInputOrigin::voice || !binding.isValid()) {
        message_list::SecretWiper wiper(skillSecrets);
        throw ArgumentError(QStringLiteral("inputBinding"));
    }
    auto sending = sendTurn(std::move(text), std::move(binding), std::move(projectId), {}, skillSecrets);
    co_return co_await std::move(sending);
}

QCoro::Task<MessageSendOutcome> FirstVisibleAiAnswerSender::sendTurn(QString text,
    std::optional<RunInputBinding> voice, QString projectId, std::vector<brivanta::facade::llm::Attachment> attachments,
    std::vector<RunSkillSecretInput>& skillSecrets)
{
    // The scope is read now, not when the user pressed send, so a switch to another project in
    // between ends here with notStarted and nothing sent.
    const auto before = CurrentMessageSnapshot::of(list_, scope_.state());
    if (!before || before->projectId != projectId) {
        message_list::SecretWiper wiper(skillSecrets);
        co_return MessageSendOutcome::notStarted;
    }
    // Has to be taken before the send: afterwards the new answer would be among the known ids and
    // could never be eligible.
    const FirstVisibleAiAnswerAttempt attempt = FirstVisibleAiAnswerAttempt::before(*before);
    // The list may go with its scope while the turn runs; the holder of both outlives a send.
    QPointer<MessageListNotifier> list(&list_);
    auto sending = voice ? list_.sendVoiceMessage(std::move(text), std::move(*voice), skillSecrets)
                         : list_.sendMessage(std::move(text), std::move(attachments), skillSecrets);
    const MessageSendOutcome outcome = co_await std::move(sending);
    // Once the list is gone list_ dangles, so the outcome is returned without a second snapshot or
    // any marking.
    if (!list)
        co_return outcome;
    // The scope is read again because the user may have moved to another conversation during the
    // wait; the decision then refuses a missing snapshot or a different project.
    const auto after = CurrentMessageSnapshot::of(list_, scope_.state());
    if (decideFirstVisibleAiAnswer(attempt, after, outcome) == FirstVisibleAiAnswerDecision::eligible && markAnswered_) {
        auto marking = markAnswered_();
        co_await std::move(marking);
    }
    co_return outcome;
}

} // namespace tolvane
