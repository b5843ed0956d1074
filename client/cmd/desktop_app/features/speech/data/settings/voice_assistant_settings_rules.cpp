/*
 * Holds the rules around one compare-and-set of the voice assistant's switches: sorting a reply,
 * confirming whose settings it holds, deciding whether a change may start, building the request
 * and judging its answer. The functions share no state. The revision ties them together, since the
 * loaded one goes into the request and the answer has to exceed it.
 */
#include "features/speech/data/settings/voice_assistant_settings_rules.h"

#include "features/speech/data/common/speech_protocol_error.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

VoiceAssistantReplyKind voiceAssistantReplyKind(const sp::VoiceAssistantSettingsResponse& reply)
{
    // Has to come before the next test, which would sort every unsuccessful reply as failed.
    if (!reply.success() && reply.failure_code() == sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE) {
        return VoiceAssistantReplyKind::synthesisUnavailable;
    }
    // A reply that claims success still fails here if it has an error record or lacks settings.
    if (reply.has_error() || !reply.success() || !reply.has_settings()) {
        return VoiceAssistantReplyKind::failed;
    }
    return VoiceAssistantReplyKind::usable;
}

void checkVoiceAssistantSettingsOwner(const sp::VoiceAssistantSettings& settings, const ProfileIdentityScope& scope)
{
    // The scope's generation must be above 0, so an unset 0 on both sides does not pass as a
    // match.
    const bool owner = settings.has_authority()
        && QString::fromStdString(settings.authority().profile_id()) == scope.profileId
        && scope.profileGeneration > 0
        && settings.authority().generation() == static_cast<std::uint64_t>(scope.profileGeneration);
    if (!owner) {
        throw SpeechProtocolError(QStringLiteral("Voice assistant settings of another profile or generation"));
    }
    if (settings.revision() == 0) {
        throw SpeechProtocolError(QStringLiteral("Voice assistant settings without a revision"));
    }
}

bool canChangeVoiceAssistantSettings(const std::optional<sp::VoiceAssistantSettings>& loaded,
    const std::optional<ProfileIdentityScope>& loadedFor, const std::optional<ProfileIdentityScope>& current)
{
    return loaded && loadedFor && current && *loadedFor == *current && loaded->revision() > 0;
}

sp::UpdateVoiceAssistantSettingsRequest buildVoiceAssistantSettingsUpdate(std::uint64_t expectedRevision,
    const ProfileIdentityScope& scope, bool enabled, bool wakeEnabled, std::string requestId)
{
    sp::UpdateVoiceAssistantSettingsRequest request;
    request.set_request_id(std::move(requestId));
    request.set_expected_profile_generation(static_cast<std::uint64_t>(scope.profileGeneration));
    request.set_expected_revision(expectedRevision);
    request.set_enabled(enabled);
    request.set_wake_enabled(wakeEnabled);
    return request;
}

void checkVoiceAssistantSettingsUpdate(const sp::VoiceAssistantSettings& answer,
    const sp::UpdateVoiceAssistantSettingsRequest& request)
{
    if (answer.enabled() != request.enabled() || answer.wake_enabled() != request.wake_enabled()) {
        throw SpeechProtocolError(QStringLiteral("Voice assistant settings answer does not echo the change"));
    }
    // With an expected revision of 7, an answer at 7 is refused while 8 or 12 passes; the revision
    // may move by more than one.
    if (answer.revision() <= request.expected_revision()) {
        throw SpeechProtocolError(QStringLiteral("Voice assistant settings answer is stale"));
    }
}

} // namespace tolvane
