/*
 * Builds the wake word that requests carry and decides which replies count as success.
 */
#include "features/speech/data/kws/wake_word_rules.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

sp::WakeWordDefinition primaryWakeWord(const QString& phrase)
{
    sp::WakeWordDefinition definition;
    definition.set_keyword_id(kPrimaryWakeWordKeywordId);
    // A phrase of only spaces becomes an empty one and is still sent as enabled.
    definition.set_phrase(phrase.trimmed().toStdString());
    definition.set_enabled(true);
    return definition;
}

std::optional<std::string> acceptedWakePhrase(const sp::ValidateWakeWordResponse& reply)
{
    if (reply.has_error() || reply.status() != sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED) {
        return std::nullopt;
    }
    return reply.normalized_phrase();
}

bool wakeWordSessionStarted(const sp::WakeWordSessionResponse& reply)
{
    // An id of only whitespace counts as no session.
    return !reply.has_error() && !QString::fromStdString(reply.wake_session_id()).trimmed().isEmpty();
}

} // namespace tolvane
