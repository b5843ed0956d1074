/*
 * Holds the checks that identity replies share, so that each reader rejects bad data with the same
 * failure. The checks either return a converted value or leave through
 * identityProtocolViolation(), so a caller needs no error branch. Larger checks build on smaller
 * ones: the caller check reads the scope, which in turn checks the generation number.
 */
#include "core/identity/identity_payload_rules.h"
#include "core/services/wire_timestamp.h"

#include <limits>

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

// The range of a well-known timestamp: 0001-01-01 to 9999-12-31 (UTC).
constexpr qint64 kMinTimestampSeconds = -62'135'596'800;
constexpr qint64 kMaxTimestampSeconds = 253'402'300'799;
constexpr qsizetype kDigestBytes = 32;

} // namespace

// Takes a plain int, so a number this build has no name for can still arrive; it falls to the
// default branch.
IdentityFailureReason identityFailureReasonOf(int failureCode)
{
    switch (failureCode) {
    case id::IDENTITY_FAILURE_CODE_INVALID_ARGUMENT: return IdentityFailureReason::invalidArgument;
    case id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH:
        return IdentityFailureReason::profileGenerationMismatch;
    case id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT: return IdentityFailureReason::revisionConflict;
    case id::IDENTITY_FAILURE_CODE_REQUEST_CONFLICT: return IdentityFailureReason::requestConflict;
    case id::IDENTITY_FAILURE_CODE_PROFILE_UNAVAILABLE: return IdentityFailureReason::profileUnavailable;
    case id::IDENTITY_FAILURE_CODE_SPACE_UNAVAILABLE: return IdentityFailureReason::spaceUnavailable;
    case id::IDENTITY_FAILURE_CODE_INTERNAL: return IdentityFailureReason::internal;
    default: return IdentityFailureReason::protocolViolation;
    }
}

void identityProtocolViolation()
{
    throw IdentityFailure(IdentityFailureReason::protocolViolation);
}

// The largest accepted value is 9223372036854775807; one more is refused, as is 0, which is also
// what an unset proto3 number reads as.
qint64 positiveWireNumber(quint64 value)
{
    // Numbers above the signed range would turn negative in the app's 64-bit values.
    if (value == 0 || value > quint64(std::numeric_limits<qint64>::max())) {
        identityProtocolViolation();
    }
    return qint64(value);
}

// Surrounding white space is refused rather than trimmed away, so an id is never silently changed
// into another one.
ProfileIdentityScope authorityScope(const id::ProfileAuthority& authority)
{
    const QString profileId = QString::fromStdString(authority.profile_id());
    if (profileId.isEmpty() || profileId != profileId.trimmed()) {
        identityProtocolViolation();
    }
    return {profileId, positiveWireNumber(authority.generation())};
}

// Id and generation must both match: a reply for the same profile at generation 4 is refused when
// the caller holds 5. A malformed authority throws from authorityScope() before the comparison.
void requireCallerAuthority(bool present, const id::ProfileAuthority& authority, const ProfileIdentityScope& caller)
{
    if (!present || !(authorityScope(authority) == caller)) {
        identityProtocolViolation();
    }
}

QDateTime requiredTimestamp(bool present, const google::protobuf::Timestamp& time)
{
    // The nanosecond part must be 0 to 999999999 even for times before 1970, where only the
    // seconds are negative.
    if (!present || time.seconds() < kMinTimestampSeconds || time.seconds() > kMaxTimestampSeconds
        || time.nanos() < 0 || time.nanos() > 999'999'999) {
        identityProtocolViolation();
    }
    return wireTimestampUtc(time);
}

QByteArray requiredDigest(const std::string& digest)
{
    if (qsizetype(digest.size()) != kDigestBytes) {
        identityProtocolViolation();
    }
    // The size is passed along because a digest may contain zero bytes, at which a plain C string
    // would end.
    return QByteArray(digest.data(), qsizetype(digest.size()));
}

} // namespace tolvane
