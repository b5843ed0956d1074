#pragma once

// The checks every identity payload goes through before it reaches the app's state. Each throws
// IdentityFailure(protocolViolation) when the rule is broken.

#include "core/identity/identity_failure.h"
#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/identity/identity.pb.h"

#include <QDateTime>

namespace tolvane {

// The reason of a refused reply; UNSPECIFIED and unknown numbers are protocol violations.
IdentityFailureReason identityFailureReasonOf(int failureCode);

[[noreturn]] void identityProtocolViolation();

// A wire number above 0 that fits the app's signed 64-bit values.
qint64 positiveWireNumber(quint64 value);

// The scope an authority names: a non-empty, trimmed id and a generation above 0.
ProfileIdentityScope authorityScope(const brivanta::facade::identity::ProfileAuthority& authority);

// The authority must be present, well formed and name the caller's own scope.
void requireCallerAuthority(bool present, const brivanta::facade::identity::ProfileAuthority& authority,
    const ProfileIdentityScope& caller);

// A present timestamp within the well-known range, as a point in time (UTC).
QDateTime requiredTimestamp(bool present, const google::protobuf::Timestamp& time);

// A digest of exactly 32 bytes.
QByteArray requiredDigest(const std::string& digest);

} // namespace tolvane
