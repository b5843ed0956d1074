/*
 * Checks each message while copying it, so a caller gets a complete record or an exception, never
 * a half-filled one. mapRecoverySnapshot() first makes sure the message belongs to the expected
 * authority, then passes each entry through mapRecoveryDomain(), which relies on the small
 * converters for numbers and times. The remaining functions translate failure codes and turn an
 * app domain back into its wire number. Several conversions are plain casts, so the app's enums
 * must keep the order of the wire enums.
 */
#include "features/recovery/data/recovery_snapshot_mapping.h"

#include "core/services/wire_timestamp.h"

#include <google/protobuf/timestamp.pb.h>

#include <optional>

namespace tolvane {

namespace {

// The range a protobuf Timestamp may hold: 0001-01-01 to 9999-12-31, nanos below one second.
constexpr qint64 kMinTimestampSeconds = -62135596800LL;
constexpr qint64 kMaxTimestampSeconds = 253402300799LL;

[[noreturn]] void violation()
{
    throw RecoveryFailure(RecoveryFailureReasonCode::protocolViolation);
}

void require(bool holds)
{
    if (!holds) {
        violation();
    }
}

// Unsigned on the wire, signed in the app: 2^63 and above read as negative.
qint64 asSigned(quint64 value)
{
    // The largest wire value, 2^64 - 1, becomes -1, which the checks for a revision above 0 then
    // refuse.
    return static_cast<qint64>(value);
}

// The range is checked before the conversion. An all-zero stamp passes as 1970-01-01, so callers
// test first whether the field is present at all.
QDateTime toInstant(const google::protobuf::Timestamp& stamp)
{
    require(stamp.seconds() >= kMinTimestampSeconds && stamp.seconds() <= kMaxTimestampSeconds);
    require(stamp.nanos() >= 0 && stamp.nanos() <= 999'999'999);
    return wireTimestampUtc(stamp);
}

// Shifts the wire range so that JAVA_SERVER becomes 0; the wire number two above it becomes 2.
// This holds only while the app's enum starts at 0 and has the same order without gaps.
RecoveryFaultDomain domainOf(int number)
{
    require(number >= rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER && number <= rpb::RECOVERY_FAULT_DOMAIN_LOCAL);
    return static_cast<RecoveryFaultDomain>(number - rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER);
}

RecoveryConnectivityState stateOf(int number)
{
    require(number >= rpb::RECOVERY_CONNECTIVITY_STATE_ONLINE
            && number <= rpb::RECOVERY_CONNECTIVITY_STATE_DEGRADED);
    return static_cast<RecoveryConnectivityState>(number - rpb::RECOVERY_CONNECTIVITY_STATE_ONLINE);
}

// Unlike the neighbouring converters, this one accepts UNSPECIFIED and keeps the number without an
// offset.
RecoveryFailureReason reasonOf(int number)
{
    require(number >= rpb::RECOVERY_FAILURE_REASON_UNSPECIFIED
            && number <= rpb::RECOVERY_FAILURE_REASON_SIDE_EFFECT_REPLAY_FORBIDDEN);
    return static_cast<RecoveryFailureReason>(number);
}

RecoveryReplayPolicy policyOf(int number)
{
    require(number >= rpb::RECOVERY_REPLAY_POLICY_READ_ONLY_AUTO
            && number <= rpb::RECOVERY_REPLAY_POLICY_EXPLICIT_DHT_ONLY);
    return static_cast<RecoveryReplayPolicy>(number - rpb::RECOVERY_REPLAY_POLICY_READ_ONLY_AUTO);
}

// Compares with the two accepted values one by one, so nothing depends on their being neighbours
// or on their order.
RecoveryDomainApplicability applicabilityOf(int number)
{
    require(number == rpb::RECOVERY_DOMAIN_APPLICABILITY_APPLICABLE
            || number == rpb::RECOVERY_DOMAIN_APPLICABILITY_INACTIVE);
    return number == rpb::RECOVERY_DOMAIN_APPLICABILITY_APPLICABLE ? RecoveryDomainApplicability::applicable
                                                                   : RecoveryDomainApplicability::inactive;
}

}  // namespace

// The fields are converted first, because the rules that tie them together compare the app's
// enums.
RecoveryDomainSnapshot mapRecoveryDomain(const rpb::RecoveryDomainSnapshot& message)
{
    RecoveryDomainSnapshot domain;
    domain.domain = domainOf(message.domain());
    domain.state = stateOf(message.state());
    domain.failureReason = reasonOf(message.failure_reason());
    domain.replayPolicy = policyOf(message.replay_policy());
    domain.applicability = applicabilityOf(message.applicability());
    domain.revision = asSigned(message.revision());
    // Refuses 0, the value of an unset field, as well as numbers from 2^63 up, which have turned
    // negative.
    require(domain.revision > 0);
    require(message.has_changed_at());
    // Works in both directions: an online domain with a reason is refused, and so is a domain in
    // another state without one.
    require((domain.state == RecoveryConnectivityState::online)
            == (domain.failureReason == RecoveryFailureReason::none));
    // Binds the dht domain only; the other domains may carry any accepted policy.
    require(domain.domain != RecoveryFaultDomain::dht
            || domain.replayPolicy == RecoveryReplayPolicy::explicitDhtOnly);
    domain.changedAt = toInstant(message.changed_at());
    if (message.has_next_retry_at()) {
        domain.nextRetryAt = toInstant(message.next_retry_at());
    }
    return domain;
}

// Identity comes before content: a snapshot for another profile, generation, space or space
// revision is refused before its domains are looked at.
RecoverySnapshot mapRecoverySnapshot(const rpb::RecoverySnapshot& message, const RecoveryAuthority& authority)
{
    require(message.has_authority());
    require(QString::fromStdString(message.authority().profile_id()) == authority.profile.profileId);
    require(asSigned(message.authority().generation()) == authority.profile.profileGeneration);
    require(QString::fromStdString(message.space_id()) == authority.spaceId);
    require(asSigned(message.space_revision()) == authority.spaceRevision);
    const qint64 revision = asSigned(message.revision());
    require(revision > 0);
    require(message.has_updated_at());

    RecoverySnapshot snapshot;
    int bound = rpb::RECOVERY_FAULT_DOMAIN_UI_NODE;
    for (const auto& entry : message.domains()) {
        // Each number must be above the one before, so the entries come in ascending order and a
        // repeated domain fails: after 3, a second 3 is not greater than 3. That also means
        // emplace() does not meet a key it already has.
        require(entry.domain() > bound);
        bound = entry.domain();
        RecoveryDomainSnapshot domain = mapRecoveryDomain(entry);
        snapshot.domains.emplace(domain.domain, std::move(domain));
    }
    // Repeats are ruled out above, so a missing entry shows up here as a count below five.
    require(snapshot.domains.size() == 5);
    snapshot.updatedAt = toInstant(message.updated_at());
    snapshot.authority = authority;
    snapshot.revision = revision;
    return snapshot;
}

// Takes a plain int, since a proto3 enum field can hold numbers the enum does not name; these
// reach the default case. The failure is returned, not thrown, so the unary calls can throw it and
// the watch can wrap it for onError.
RecoveryFailure recoveryFailureFromCode(int code)
{
    switch (code) {
    case rpb::RECOVERY_FAILURE_CODE_INVALID_ARGUMENT:
        return RecoveryFailure(RecoveryFailureReasonCode::invalidArgument);
    case rpb::RECOVERY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH:
        return RecoveryFailure(RecoveryFailureReasonCode::profileGenerationMismatch);
    case rpb::RECOVERY_FAILURE_CODE_SPACE_REVISION_MISMATCH:
        return RecoveryFailure(RecoveryFailureReasonCode::spaceRevisionMismatch);
    case rpb::RECOVERY_FAILURE_CODE_RECOVERY_UNAVAILABLE:
        return RecoveryFailure(RecoveryFailureReasonCode::recoveryUnavailable);
    case rpb::RECOVERY_FAILURE_CODE_REPLAY_FORBIDDEN:
        return RecoveryFailure(RecoveryFailureReasonCode::replayForbidden);
    case rpb::RECOVERY_FAILURE_CODE_REQUEST_CONFLICT:
        return RecoveryFailure(RecoveryFailureReasonCode::requestConflict);
    case rpb::RECOVERY_FAILURE_CODE_INTERNAL:
        return RecoveryFailure(RecoveryFailureReasonCode::internal);
    default:
        return RecoveryFailure(RecoveryFailureReasonCode::protocolViolation);
    }
}

// The reverse of domainOf() with the same offset, so app domain 0 becomes JAVA_SERVER. A change to
// the order of the app's enum affects both directions.
rpb::RecoveryFaultDomain toWireDomain(RecoveryFaultDomain domain)
{
    return static_cast<rpb::RecoveryFaultDomain>(static_cast<int>(domain) + rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER);
}

}  // namespace tolvane
