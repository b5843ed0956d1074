#pragma once

// Whether a send produced the user's first visible AI answer (onboarding's first task): only a
// completed send whose new answer, in the same project, is finished and has text counts.
//
//   FirstVisibleAiAnswerAttempt attempt = FirstVisibleAiAnswerAttempt::before(*snapshot);
//   outcome = co_await list.sendMessage(...);
//   if (decideFirstVisibleAiAnswer(attempt, CurrentMessageSnapshot::of(list, scope), outcome) == eligible) ...

#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/message_send_outcome.h"

#include <QSet>

#include <optional>

namespace tolvane {

enum class FirstVisibleAiAnswerDecision { eligible, sendNotCompleted, sessionNotOwned, finalAnswerNotSaveable };

struct FirstVisibleAiAnswerAttempt {
    QString projectId;
    QSet<QString> priorAssistantIds;

    static FirstVisibleAiAnswerAttempt before(const CurrentMessageSnapshot& snapshot);
};

FirstVisibleAiAnswerDecision decideFirstVisibleAiAnswer(const std::optional<FirstVisibleAiAnswerAttempt>& attempt,
    const std::optional<CurrentMessageSnapshot>& after, MessageSendOutcome outcome);

} // namespace tolvane
