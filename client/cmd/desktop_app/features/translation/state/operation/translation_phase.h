#pragma once

namespace tolvane {

enum class TranslationPhase { idle, preparing, awaitingConsent, executing, completed, failed, cancelled, unknown, revoked };

// Preparing, awaiting consent and executing: inputs are disabled and progress shown.
constexpr bool isBusyTranslationPhase(TranslationPhase phase)
{
    return phase == TranslationPhase::preparing || phase == TranslationPhase::awaitingConsent
        || phase == TranslationPhase::executing;
}

} // namespace tolvane
