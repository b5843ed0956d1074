#pragma once

// How the voice assistant reads and changes its two switches (compare-and-set on `revision`):
//
//   switch (voiceAssistantReplyKind(reply)) { ... }          // usable, synthesis unavailable, failed
//   checkVoiceAssistantSettingsOwner(reply.settings(), scope);
//   if (canChangeVoiceAssistantSettings(loaded, loadedFor, scope))
//       request = buildVoiceAssistantSettingsUpdate(loaded->revision(), scope, enabled, wake, newSpeechRequestId());
//   checkVoiceAssistantSettingsUpdate(answer.settings(), request);

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/speech/voice_assistant_settings.pb.h"

#include <optional>
#include <string>

namespace tolvane {

enum class VoiceAssistantReplyKind {
    usable,
    // Reported apart from other failures, even when the reply also carries an `error`.
    synthesisUnavailable,
    // The caller raises the public failure of the reply's `error` (or of none).
    failed,
};

VoiceAssistantReplyKind voiceAssistantReplyKind(const brivanta::facade::speech::VoiceAssistantSettingsResponse& reply);

// Throws SpeechProtocolError unless the settings belong to `scope` (id and generation) and carry
// a revision above 0.
void checkVoiceAssistantSettingsOwner(const brivanta::facade::speech::VoiceAssistantSettings& settings,
    const ProfileIdentityScope& scope);

// A change needs settings loaded for the current scope, with a revision above 0.
bool canChangeVoiceAssistantSettings(const std::optional<brivanta::facade::speech::VoiceAssistantSettings>& loaded,
    const std::optional<ProfileIdentityScope>& loadedFor, const std::optional<ProfileIdentityScope>& current);

// Both switches are sent; the one not touched repeats its loaded value.
brivanta::facade::speech::UpdateVoiceAssistantSettingsRequest buildVoiceAssistantSettingsUpdate(
    std::uint64_t expectedRevision, const ProfileIdentityScope& scope, bool enabled, bool wakeEnabled,
    std::string requestId);

// Throws SpeechProtocolError unless the answer echoes both requested switches and its revision
// moved past the expected one.
void checkVoiceAssistantSettingsUpdate(const brivanta::facade::speech::VoiceAssistantSettings& answer,
    const brivanta::facade::speech::UpdateVoiceAssistantSettingsRequest& request);

} // namespace tolvane
