#pragma once

// Wire messages of the auth facade into the account records, and the checks on the way in.

#include "features/auth/data/auth_records.h"
#include "features/auth/data/os_trust_status_info.h"

#include "brivanta/facade/auth/auth.pb.h"

#include <google/protobuf/timestamp.pb.h>

namespace tolvane::auth_mappers {

// Throws FormatError "public auth readiness exposed private data" when the public status carries
// anything but `logged_in`.
void validatePublicAuthReadiness(const brivanta::facade::auth::AuthStatusResponse& reply);
AuthStatus mapAuthenticatedAuthStatus(const brivanta::facade::auth::AuthStatusResponse& reply);

// Whole seconds only: the certificate expiry is shown to the day.
QDateTime expiryToDateTime(const google::protobuf::Timestamp& stamp);
// Seconds and milliseconds.
QDateTime timestampToDateTime(const google::protobuf::Timestamp& stamp);

LocalProfileSummary convertProfileSummary(const brivanta::facade::auth::ProfileSummary& wire);
RealNameVerificationStatus convertRealNameStatus(brivanta::facade::auth::RealNameStatus status);
OsTrustStatusKind convertOSTrustStatusKind(brivanta::facade::auth::OSTrustStatus status);
OsTrustStatusInfo convertOSTrustStatus(const brivanta::facade::auth::OSTrustStatusResponse& wire);

// Trimmed, blanks dropped, first occurrence kept, input order.
QStringList normalizeSpaceIds(const QStringList& spaceIds);

}  // namespace tolvane::auth_mappers
