/*
 * Holds the cloud parts of a voice session to their rules. Each check runs its rules in order
 * through requireSpeechRule, which throws at the first broken one, so a plain return means they
 * held. Nothing is stored here: the snapshots, the accepted challenge and the current time come in
 * as arguments. The last check ties the others together, running the snapshot check on the later
 * snapshot and then comparing it with both the earlier route and the accepted challenge.
 */
#include "features/speech/data/cloud/voice_cloud_rules.h"

#include "core/services/wire_timestamp.h"

#include "features/speech/data/common/speech_protocol_error.h"

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Digests travel as raw bytes: 256 bits are 32 bytes, so the same digest as 64 hex characters is
// refused.
constexpr std::size_t kDigestBytes = 32;

bool isDigest(const std::string& bytes)
{
    return bytes.size() == kDigestBytes;
}

bool inFuture(bool present, const google::protobuf::Timestamp& time, const QDateTime& now)
{
    // An unset protobuf message field still reads as a default value, so presence is passed
    // separately and a missing expiry counts as expired.
    if (!present) {
        return false;
    }
    const qint64 ms = wireTimestampMillis(time);
    // The comparison is strict: with now at 1000 ms, an expiry of 1000 has passed and one of 1001
    // is still open.
    return ms > now.toMSecsSinceEpoch();
}

bool hasGrant(const sp::VoiceCloudRouteSnapshot& route)
{
    // A grant message with an empty id counts as no grant yet, so it does not freeze the route's
    // grant.
    return route.has_grant() && !route.grant().grant_id().empty();
}

} // namespace

bool sameVoiceCloudTarget(const sp::VoiceCloudTarget& a, const sp::VoiceCloudTarget& b)
{
    // The display name counts too: a provider renamed between two messages is a different target
    // even when its id and config digest match.
    return a.provider_id() == b.provider_id() && a.provider_display_name() == b.provider_display_name()
        && a.model_id() == b.model_id() && a.provider_config_sha256() == b.provider_config_sha256()
        && a.protocol() == b.protocol();
}

bool sameVoiceCloudLimits(const sp::VoiceCloudSessionLimits& a, const sp::VoiceCloudSessionLimits& b)
{
    return a.maximum_session_milliseconds() == b.maximum_session_milliseconds()
        && a.maximum_response_output_tokens() == b.maximum_response_output_tokens();
}

bool sameVoiceCloudGrant(const sp::VoiceCloudGrantReference& a, const sp::VoiceCloudGrantReference& b)
{
    // Presence is compared on its own because an unset expiry reads as 0 seconds and 0 nanos, just
    // like one set to the epoch.
    return a.grant_id() == b.grant_id() && a.terms_sha256() == b.terms_sha256()
        && a.has_expires_at() == b.has_expires_at() && a.expires_at().seconds() == b.expires_at().seconds()
        && a.expires_at().nanos() == b.expires_at().nanos();
}

void checkVoiceCloudSnapshot(const sp::VoiceRealtimeSessionSnapshot& snapshot)
{
    // Either sign makes the snapshot a cloud one, so a half-filled one reaches the rules below: a
    // cloud route with another execution fails the first, cloud execution without a route fails
    // the third.
    if (!snapshot.has_cloud_route() && snapshot.execution() != sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME) {
        return;
    }
    requireSpeechRule(snapshot.execution() == sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME,
        "Cloud voice snapshot not executed in the cloud");
    requireSpeechRule(!snapshot.has_route(), "Cloud voice snapshot with a local route");
    requireSpeechRule(snapshot.has_cloud_route(), "Cloud voice snapshot without a cloud route");
    const auto& route = snapshot.cloud_route();
    requireSpeechRule(!route.negotiation_generation().empty(), "Cloud route without a negotiation generation");
    requireSpeechRule(isDigest(route.capability_snapshot_sha256()), "Cloud route capability digest is not 32 bytes");
    requireSpeechRule(route.readiness() != sp::VOICE_CLOUD_READINESS_STATE_UNSPECIFIED, "Cloud route without readiness");
}

void checkVoiceCloudChallenge(const sp::VoiceCloudConsentChallenge& challenge, const QDateTime& now)
{
    requireSpeechRule(!challenge.challenge_id().empty(), "Cloud consent challenge without an id");
    requireSpeechRule(isDigest(challenge.terms_sha256()), "Cloud consent terms digest is not 32 bytes");
    requireSpeechRule(challenge.disclosure_version() == kVoiceCloudDisclosureVersion,
        "Cloud consent of an unknown disclosure version");
    requireSpeechRule(inFuture(challenge.has_expires_at(), challenge.expires_at(), now), "Cloud consent challenge expired");
    // Tested before the target's fields, since a missing target would read as empty ones and be
    // reported as a bad digest.
    requireSpeechRule(challenge.has_target(), "Cloud consent challenge without a target");
    requireSpeechRule(isDigest(challenge.target().provider_config_sha256()), "Cloud target config digest is not 32 bytes");
    requireSpeechRule(challenge.target().protocol() == sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME,
        "Cloud target speaks an unsupported protocol");
    // An unset number reads as 0, so requiring more than 0 also catches a limit that was never
    // filled in.
    requireSpeechRule(challenge.has_limits() && challenge.limits().maximum_session_milliseconds() > 0
            && challenge.limits().maximum_response_output_tokens() > 0,
        "Cloud session limits missing or zero");
    requireSpeechRule(challenge.charge_disclosure() == sp::VOICE_CLOUD_CHARGE_DISCLOSURE_PROVIDER_DIRECT_BILLING,
        "Cloud consent with an unknown charge disclosure");
    requireSpeechRule(challenge.tool_policy() == sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY
            || challenge.tool_policy() == sp::VOICE_CLOUD_TOOL_POLICY_EXISTING_GATES,
        "Cloud consent with an unknown tool policy");
    const auto& kinds = challenge.data_kinds();
    // Microphone audio must be listed, and other kinds may stand beside it. An unspecified entry
    // is refused wherever it appears, so microphone plus unspecified passes this rule and fails
    // the next.
    requireSpeechRule(std::find(kinds.begin(), kinds.end(), sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO) != kinds.end(),
        "Cloud consent without live microphone audio");
    requireSpeechRule(std::find(kinds.begin(), kinds.end(), sp::VOICE_CLOUD_DATA_KIND_UNSPECIFIED) == kinds.end(),
        "Cloud consent with an unspecified data kind");
}

void checkVoiceCloudGrant(const sp::VoiceCloudGrantReference& grant, const sp::VoiceCloudConsentChallenge& challenge,
    const QDateTime& now)
{
    requireSpeechRule(!grant.grant_id().empty(), "Cloud grant without an id");
    // The digest's length is not tested here: equality with the challenge carries over the 32
    // bytes checkVoiceCloudChallenge requires.
    requireSpeechRule(grant.terms_sha256() == challenge.terms_sha256(), "Cloud grant for other terms");
    requireSpeechRule(inFuture(grant.has_expires_at(), grant.expires_at(), now), "Cloud grant expired");
}

void checkVoiceCloudTermsKept(const sp::VoiceRealtimeSessionSnapshot& earlier,
    const sp::VoiceRealtimeSessionSnapshot& later, const sp::VoiceCloudConsentChallenge& accepted)
{
    if (!earlier.has_cloud_route()) {
        return;
    }
    requireSpeechRule(later.has_cloud_route(), "Cloud voice session lost its cloud route");
    // With the cloud route already required, this call cannot take its early return for local
    // sessions, so the full set of snapshot rules applies to the later one.
    checkVoiceCloudSnapshot(later);
    const auto& was = earlier.cloud_route();
    // Here `now` is the later route, not a time as in the checks above.
    const auto& now = later.cloud_route();
    requireSpeechRule(now.negotiation_generation() == was.negotiation_generation(), "Cloud route negotiation generation changed");
    requireSpeechRule(now.capability_snapshot_sha256() == was.capability_snapshot_sha256(), "Cloud route capability changed");
    // A route may gain a grant but not change or lose one: none then G1 passes, while G1 then G2,
    // G1 then none, or G1 with another expiry is refused.
    if (hasGrant(was)) {
        requireSpeechRule(now.has_grant() && sameVoiceCloudGrant(now.grant(), was.grant()), "Cloud route grant changed");
    }
    // From here on the measure is the challenge the user accepted, not the earlier route, so the
    // terms cannot drift from what was agreed.
    requireSpeechRule(sameVoiceCloudTarget(now.target(), accepted.target()), "Cloud route target changed");
    requireSpeechRule(sameVoiceCloudLimits(now.limits(), accepted.limits()), "Cloud route limits changed");
    requireSpeechRule(now.tool_policy() == accepted.tool_policy(), "Cloud route tool policy changed");
    requireSpeechRule(now.voice_protection_revision() == accepted.voice_protection_revision(),
        "Cloud route voice protection revision changed");
}

} // namespace tolvane
