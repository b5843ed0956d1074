#include "features/chat/controller/send_outcome_notice.h"

#include "core/i18n/tr.h"

namespace tolvane {

std::optional<QString> sendOutcomeNotice(MessageSendOutcome outcome)
{
    switch (outcome) {
    case MessageSendOutcome::notStarted:
    case MessageSendOutcome::awaitingConfirmation:
        return tr(QStringLiteral("llm.chat.conversation_loading_draft_restored"),
            QStringLiteral("The conversation is still loading. Your draft was restored; wait a moment and try again."));
    default:
        return std::nullopt;
    }
}

} // namespace tolvane
