#include "features/chat/controller/send_outcome_notice.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

const QString& stillLoadingText()
{
    static const QString text =
        QStringLiteral("The conversation is still loading. Your draft was restored; wait a moment and try again.");
    return text;
}

}  // namespace

std::optional<QString> sendOutcomeNotice(MessageSendOutcome outcome)
{
    // Both say the same to the user, but translators see why the send did not start.
    switch (outcome) {
    case MessageSendOutcome::notStarted:
        return tr(QStringLiteral("chat.input.not_ready"), stillLoadingText());
    case MessageSendOutcome::awaitingConfirmation:
        return tr(QStringLiteral("stream.start_unconfirmed"), stillLoadingText());
    default:
        return std::nullopt;
    }
}

} // namespace tolvane
