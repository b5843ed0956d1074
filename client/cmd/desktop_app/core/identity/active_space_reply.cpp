#include "core/identity/active_space_reply.h"

#include <limits>
#include <optional>

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

constexpr int kMaxSpaceIdBytes = 128;
// The range of a well-known timestamp: 0001-01-01 to 9999-12-31 (UTC).
constexpr qint64 kMinTimestampSeconds = -62'135'596'800;
constexpr qint64 kMaxTimestampSeconds = 253'402'300'799;

[[noreturn]] void violation()
{
    throw IdentityFailure(IdentityFailureReason::protocolViolation);
}

// Wire numbers above the signed range would turn negative in the app's 64-bit values.
std::optional<qint64> positive(quint64 value)
{
    if (value == 0 || value > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    return qint64(value);
}

ProfileIdentityScope authorityScope(const id::ProfileAuthority& authority)
{
    const QString profileId = QString::fromStdString(authority.profile_id());
    const auto generation = positive(authority.generation());
    if (profileId.isEmpty() || profileId != profileId.trimmed() || !generation) {
        violation();
    }
    return {profileId, *generation};
}

bool isTimestamp(const google::protobuf::Timestamp& time)
{
    return time.seconds() >= kMinTimestampSeconds && time.seconds() <= kMaxTimestampSeconds
        && time.nanos() >= 0 && time.nanos() <= 999'999'999;
}

} // namespace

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

ActiveSpaceSnapshot activeSpaceFromReply(const id::ActiveSpaceResponse& reply, const ProfileIdentityScope& caller)
{
    if (!reply.success() || !reply.has_snapshot()) {
        throw IdentityFailure(identityFailureReasonOf(reply.failure_code()));
    }
    const id::ActiveSpaceAuthority& payload = reply.snapshot();
    if (!payload.has_authority() || !(authorityScope(payload.authority()) == caller)) {
        violation();
    }
    const QString spaceId = QString::fromStdString(payload.space_id());
    const auto revision = positive(payload.revision());
    if (spaceId.isEmpty() || spaceId != spaceId.trimmed() || payload.space_id().size() > kMaxSpaceIdBytes
        || !revision) {
        violation();
    }
    if (!payload.has_updated_at() || !isTimestamp(payload.updated_at())) {
        violation();
    }
    return {caller, spaceId, *revision};
}

} // namespace tolvane
