#pragma once

// The one entry for a user's turn: sends it through the message list and, when it brought the
// user's first finished answer with text, tells onboarding's first task.
//
//   FirstVisibleAiAnswerSender sender(list, scope, [&] { return firstTask.markAiAnswerSucceeded(); });
//   MessageSendOutcome outcome = co_await sender.send(text, projectId, attachments, secrets);
//   if (restoresDraft(outcome)) ...   // notStarted, awaitingConfirmation

#include "features/chat/state/message_list_providers.h"
#include "features/chat/state/message_send_outcome.h"

#include "features/chat/engine/run_input_binding.h"
#include "features/chat/engine/run_skill_secret_input.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace tolvane {

class FirstVisibleAiAnswerSender {
public:
    using MarkAnswered = std::function<QCoro::Task<void>()>;

    // `scope` holds the conversation on screen; `markAnswered` may be empty.
    FirstVisibleAiAnswerSender(MessageListNotifier& list, ConversationScopeHolder& scope, MarkAnswered markAnswered);

    // A typed turn into project `projectId`; notStarted when another conversation is on screen.
    // The secrets are zeroed on every way out.
    QCoro::Task<MessageSendOutcome> send(QString text, QString projectId,
        std::vector<brivanta::facade::llm::Attachment> attachments, std::vector<RunSkillSecretInput>& skillSecrets);
    // A voice turn; throws ArgumentError "inputBinding" unless the binding is a valid voice one.
    QCoro::Task<MessageSendOutcome> sendVoice(QString text, RunInputBinding binding, QString projectId,
        std::vector<RunSkillSecretInput>& skillSecrets);

private:
    QCoro::Task<MessageSendOutcome> sendTurn(QString text, std::optional<RunInputBinding> voice, QString projectId,
        std::vector<brivanta::facade::llm::Attachment> attachments, std::vector<RunSkillSecretInput>& skillSecrets);

    MessageListNotifier& list_;
    ConversationScopeHolder& scope_;
    MarkAnswered markAnswered_;
};

} // namespace tolvane
