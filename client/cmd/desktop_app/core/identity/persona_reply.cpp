/*
 * Turns persona messages of the identity facade into PersonaSnapshot values, or throws. Replies
 * and watch events are unwrapped separately, then both pass through personaFromPayload, so a
 * persona meets the same rules whichever way it arrives. personalityPresetOf goes the other way,
 * giving the wire value an update sends.
 */
#include "core/identity/persona_reply.h"

#include "core/identity/identity_payload_rules.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

// An unlisted value is refused, not mapped to a fallback, so a new preset must be added here and
// in personalityPresetOf before the app can read it.
PersonaPreset presetFromWire(int preset)
{
    switch (preset) {
    case id::PERSONALITY_PRESET_PROFESSIONAL: return PersonaPreset::professional;
    case id::PERSONALITY_PRESET_WARM: return PersonaPreset::warm;
    case id::PERSONALITY_PRESET_CONCISE: return PersonaPreset::concise;
    default: identityProtocolViolation();
    }
}

} // namespace

id::PersonalityPreset personalityPresetOf(PersonaPreset preset)
{
    switch (preset) {
    case PersonaPreset::professional: return id::PERSONALITY_PRESET_PROFESSIONAL;
    case PersonaPreset::warm: return id::PERSONALITY_PRESET_WARM;
    case PersonaPreset::concise: return id::PERSONALITY_PRESET_CONCISE;
    }
    // Reached only by a value outside the enum, since each named preset returns above.
    return id::PERSONALITY_PRESET_PROFESSIONAL;
}

PersonaSnapshot personaFromPayload(const id::ProfileScopedPersona& payload, const ProfileIdentityScope& caller)
{
    // Checked before any content is read, so that the caller's scope can stand as the payload's
    // own in the snapshot below.
    requireCallerAuthority(payload.has_authority(), payload.authority(), caller);
    // As received, not normalised: the node agent stores what the app sent, which was normalised.
    PersonaDraft draft{QString::fromStdString(payload.preferred_user_address()),
        QString::fromStdString(payload.assistant_name()), presetFromWire(payload.personality_preset()),
        QString::fromStdString(payload.custom_instructions())};
    if (!draft.validate().isEmpty()) {
        identityProtocolViolation();
    }
    PersonaSnapshot snapshot;
    snapshot.scope = caller;
    snapshot.draft = std::move(draft);
    snapshot.revision = positiveWireNumber(payload.revision());
    snapshot.digestSha256 = requiredDigest(payload.digest_sha256());
    snapshot.updatedAt = requiredTimestamp(payload.has_updated_at(), payload.updated_at());
    return snapshot;
}

PersonaSnapshot personaFromReply(const id::PersonaResponse& reply, const ProfileIdentityScope& caller)
{
    // A success flag without a persona counts as a failure too, with its reason still taken from
    // the failure code.
    if (!reply.success() || !reply.has_persona()) {
        throw IdentityFailure(identityFailureReasonOf(reply.failure_code()));
    }
    return personaFromPayload(reply.persona(), caller);
}

PersonaSnapshot personaFromWatchEvent(const id::PersonaWatchEvent& event, const ProfileIdentityScope& caller)
{
    if (event.has_persona()) {
        return personaFromPayload(event.persona(), caller);
    }
    if (event.has_failure()) {
        throw IdentityFailure(identityFailureReasonOf(event.failure().code()));
    }
    identityProtocolViolation();
}

} // namespace tolvane
