/*
 * Translates the self profile between its wire messages and the domain types. A reply is accepted
 * only after its outcome, owner, choices, draft rules, revision, digest and timestamp have been
 * checked in turn; a failed check ends the reading with an exception. Both directions use the same
 * choice arrays, so a choice that is read and sent back keeps its number.
 */
#include "features/identity/data/self/user_self_profile_reply.h"

#include "core/identity/identity_payload_rules.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

// Wire values are the display order plus one; UNSPECIFIED and unknown numbers are refused.
template <typename Choice, std::size_t N>
Choice choiceFromWire(int value, const std::array<Choice, N>& choices)
{
    // With three choices, 1 to 3 pass and 3 reads index 2. The violation call must not return, as
    // the index below would then be out of range.
    if (value < 1 || value > int(N)) {
        identityProtocolViolation();
    }
    return choices[std::size_t(value - 1)];
}

// The inverse of choiceFromWire(): the third choice in the array gives 3. A choice absent from the
// array is sent as 1, the first one, so the arrays have to list every choice in use.
template <typename Choice, std::size_t N>
int wireOf(Choice choice, const std::array<Choice, N>& choices)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (choices[i] == choice) {
            return int(i) + 1;
        }
    }
    return 1;
}

} // namespace

UserSelfProfileSnapshot selfProfileFromReply(const id::UserSelfProfileResponse& reply,
    const ProfileIdentityScope& caller)
{
    // A reply marked successful but lacking a profile is treated as a failure too, with its
    // failure code deciding the reason.
    if (!reply.success() || !reply.has_profile()) {
        const IdentityFailureReason reason = identityFailureReasonOf(reply.failure_code());
        // The caller's scope names a profile and a generation but no space, so this reason does
        // not fit the call and is reported as a protocol violation.
        throw IdentityFailure(reason == IdentityFailureReason::spaceUnavailable
                ? IdentityFailureReason::protocolViolation
                : reason);
    }
    const id::UserSelfProfile& payload = reply.profile();
    // Unlike the persona, the id is not tested for surrounding blanks: equality with the caller's
    // scope is the rule here.
    const ProfileIdentityScope owner{QString::fromStdString(payload.authority().profile_id()),
        qint64(payload.authority().generation())};
    // An unset authority reads as an empty default message, so `owner` could be built before this
    // test. Equality includes the generation: a reply for generation 2 is refused when the caller
    // is at 3.
    if (!payload.has_authority() || owner.profileId.isEmpty() || payload.authority().generation() == 0
        || !(owner == caller)) {
        identityProtocolViolation();
    }
    UserSelfProfileDraft draft;
    draft.contextEnabled = payload.context_enabled();
    draft.commonName = QString::fromStdString(payload.common_name());
    draft.languagePolicy = choiceFromWire(payload.language_policy(), kSelfLanguagePolicies);
    draft.explicitLanguage = QString::fromStdString(payload.explicit_language());
    draft.timeZone = QString::fromStdString(payload.time_zone());
    draft.occupationRole = QString::fromStdString(payload.occupation_role());
    draft.expertiseLevel = choiceFromWire(payload.expertise_level(), kSelfExpertiseLevels);
    draft.communicationPreference = choiceFromWire(payload.communication_preference(), kSelfCommunicationPreferences);
    draft.selfDescription = QString::fromStdString(payload.self_description());
    // The reply has to meet the same validate() rules that update() applies to a draft before
    // sending it.
    if (!draft.validate().isEmpty()) {
        identityProtocolViolation();
    }
    const qint64 revision = positiveWireNumber(payload.revision());
    // Digest and timestamp are only checked here; their values do not enter the snapshot.
    requiredDigest(payload.digest_sha256());
    requiredTimestamp(payload.has_updated_at(), payload.updated_at());
    return {caller, draft, revision};
}

// Expects a draft that is already normalised and copies its values as they are. The expected
// revision is not part of this message; update() sets it on the request around it.
id::UserSelfProfileInput selfProfileInputOf(const UserSelfProfileDraft& normalized)
{
    id::UserSelfProfileInput input;
    input.set_common_name(normalized.commonName.toStdString());
    // The cast to the wire enum relies on the array order matching the wire numbers, shifted by
    // one.
    input.set_language_policy(id::UserLanguagePolicy(wireOf(normalized.languagePolicy, kSelfLanguagePolicies)));
    input.set_explicit_language(normalized.explicitLanguage.toStdString());
    input.set_time_zone(normalized.timeZone.toStdString());
    input.set_occupation_role(normalized.occupationRole.toStdString());
    input.set_expertise_level(id::UserExpertiseLevel(wireOf(normalized.expertiseLevel, kSelfExpertiseLevels)));
    input.set_communication_preference(id::UserCommunicationPreference(
        wireOf(normalized.communicationPreference, kSelfCommunicationPreferences)));
    input.set_self_description(normalized.selfDescription.toStdString());
    input.set_context_enabled(normalized.contextEnabled);
    return input;
}

} // namespace tolvane
