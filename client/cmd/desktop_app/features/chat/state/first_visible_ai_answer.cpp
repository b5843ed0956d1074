/*
 * Compares the conversation before and after a send by message id. The ids of the assistant
 * messages already present are collected first, and the decision later looks for an answer outside
 * that set.
 */
#include "features/chat/state/first_visible_ai_answer.h"

namespace tolvane {

FirstVisibleAiAnswerAttempt FirstVisibleAiAnswerAttempt::before(const CurrentMessageSnapshot& snapshot)
{
    FirstVisibleAiAnswerAttempt attempt{snapshot.projectId, {}};
    for (const ChatMessage& message : snapshot.messages)
        if (message.role == MessageRole::assistant)
            attempt.priorAssistantIds.insert(message.id);
    return attempt;
}

FirstVisibleAiAnswerDecision decideFirstVisibleAiAnswer(const std::optional<FirstVisibleAiAnswerAttempt>& attempt,
    const std::optional<CurrentMessageSnapshot>& after, MessageSendOutcome outcome)
{
    if (outcome != MessageSendOutcome::completed)
        return FirstVisibleAiAnswerDecision::sendNotCompleted;
    if (!attempt || !after || after->projectId != attempt->projectId)
        return FirstVisibleAiAnswerDecision::sessionNotOwned;
    // Searches from the end and judges the last new answer alone: with a1 known and the list u1,
    // a1, u2, a2, it is a2 that counts. If a2 is unfinished or empty, no earlier message is tried.
    for (auto it = after->messages.crbegin(); it != after->messages.crend(); ++it) {
        if (it->role != MessageRole::assistant || attempt->priorAssistantIds.contains(it->id))
            continue;
        return isCompletedVisibleAssistantAnswer(*it) ? FirstVisibleAiAnswerDecision::eligible
                                                      : FirstVisibleAiAnswerDecision::finalAnswerNotSaveable;
    }
    return FirstVisibleAiAnswerDecision::finalAnswerNotSaveable;
}

} // namespace tolvane
