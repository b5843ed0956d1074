#include "features/auth/data/auth_grpc_mappers.h"

#include "core/services/wire_timestamp.h"
#include "core/utils/app_errors.h"

#include <QSet>

namespace tolvane::auth_mappers {

namespace pb = brivanta::facade::auth;

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

ProfileRuntimeState convertRuntimeState(pb::ProfileRuntimeState state)
{
    switch (state) {
    case pb::PROFILE_RUNTIME_STATE_READY: return ProfileRuntimeState::ready;
    case pb::PROFILE_RUNTIME_STATE_SWITCHING: return ProfileRuntimeState::switching;
    case pb::PROFILE_RUNTIME_STATE_LOGGED_OUT: return ProfileRuntimeState::loggedOut;
    default: return ProfileRuntimeState::unspecified;
    }
}

OsTrustScopeKind convertScope(pb::OSTrustScope scope)
{
    switch (scope) {
    case pb::OS_TRUST_SCOPE_CURRENT_USER: return OsTrustScopeKind::currentUser;
    case pb::OS_TRUST_SCOPE_LOCAL_MACHINE: return OsTrustScopeKind::localMachine;
    case pb::OS_TRUST_SCOPE_APP_ONLY: return OsTrustScopeKind::appOnly;
    default: return OsTrustScopeKind::unspecified;
    }
}

std::optional<QDateTime> optionalTime(bool present, const google::protobuf::Timestamp& stamp)
{
    return present ? std::optional<QDateTime>(timestampToDateTime(stamp)) : std::nullopt;
}

}  // namespace

void validatePublicAuthReadiness(const pb::AuthStatusResponse& reply)
{
    const bool exposed = !reply.user_id().empty() || !reply.email().empty() || !reply.display_name().empty()
        || !reply.avatar_url().empty() || reply.valid_cert_count() != 0 || reply.expired_cert_count() != 0
        || reply.revoked_cert_count() != 0 || reply.suspended_cert_count() != 0 || reply.has_nearest_expiry()
        || !reply.active_profile_id().empty() || !reply.node_id().empty()
        || reply.profile_runtime_state() != pb::PROFILE_RUNTIME_STATE_UNSPECIFIED || reply.profile_generation() != 0;
    if (exposed) {
        throw FormatError(QStringLiteral("public auth readiness exposed private data"));
    }
}

AuthStatus mapAuthenticatedAuthStatus(const pb::AuthStatusResponse& reply)
{
    AuthStatus status;
    status.isLoggedIn = true;
    status.userId = text(reply.user_id());
    status.nodeId = text(reply.node_id());
    status.email = text(reply.email());
    status.displayName = text(reply.display_name());
    status.avatarUrl = text(reply.avatar_url());
    status.validCertCount = reply.valid_cert_count();
    status.expiredCertCount = reply.expired_cert_count();
    if (reply.has_nearest_expiry()) {
        status.nearestExpiry = expiryToDateTime(reply.nearest_expiry());
    }
    status.activeProfileId = text(reply.active_profile_id());
    status.profileRuntimeState = convertRuntimeState(reply.profile_runtime_state());
    status.profileGeneration = reply.profile_generation();
    return status;
}

QDateTime expiryToDateTime(const google::protobuf::Timestamp& stamp)
{
    return QDateTime::fromMSecsSinceEpoch(stamp.seconds() * 1000).toLocalTime();
}

QDateTime timestampToDateTime(const google::protobuf::Timestamp& stamp)
{
    return QDateTime::fromMSecsSinceEpoch(wireTimestampMillis(stamp)).toLocalTime();
}

LocalProfileSummary convertProfileSummary(const pb::ProfileSummary& wire)
{
    return {text(wire.profile_id()), text(wire.email()), text(wire.display_name()), wire.active()};
}

RealNameVerificationStatus convertRealNameStatus(pb::RealNameStatus status)
{
    switch (status) {
    case pb::REAL_NAME_STATUS_VERIFIED: return RealNameVerificationStatus::verified;
    case pb::REAL_NAME_STATUS_PENDING: return RealNameVerificationStatus::pending;
    case pb::REAL_NAME_STATUS_REJECTED: return RealNameVerificationStatus::rejected;
    default: return RealNameVerificationStatus::notVerified;
    }
}

OsTrustStatusKind convertOSTrustStatusKind(pb::OSTrustStatus status)
{
    switch (status) {
    case pb::OS_TRUST_STATUS_APP_ONLY: return OsTrustStatusKind::appOnly;
    case pb::OS_TRUST_STATUS_NOT_INSTALLED: return OsTrustStatusKind::notInstalled;
    case pb::OS_TRUST_STATUS_INSTALLED: return OsTrustStatusKind::installed;
    case pb::OS_TRUST_STATUS_FAILED: return OsTrustStatusKind::failed;
    case pb::OS_TRUST_STATUS_UNSUPPORTED: return OsTrustStatusKind::unsupported;
    case pb::OS_TRUST_STATUS_STALE_FINGERPRINT: return OsTrustStatusKind::staleFingerprint;
    default: return OsTrustStatusKind::unspecified;
    }
}

OsTrustStatusInfo convertOSTrustStatus(const pb::OSTrustStatusResponse& wire)
{
    OsTrustStatusInfo info;
    info.success = wire.success();
    info.message = text(wire.message());
    info.spaceId = text(wire.space_id());
    info.kind = convertOSTrustStatusKind(wire.status());
    info.scope = convertScope(wire.scope());
    info.os = text(wire.os());
    info.installLocation = text(wire.install_location());
    info.fingerprintSha256 = text(wire.fingerprint_sha256());
    info.fingerprintSha1 = text(wire.fingerprint_sha1());
    info.subject = text(wire.subject());
    info.issuer = text(wire.issuer());
    info.notBefore = optionalTime(wire.has_not_before(), wire.not_before());
    info.notAfter = optionalTime(wire.has_not_after(), wire.not_after());
    info.lastVerifiedAt = optionalTime(wire.has_last_verified_at(), wire.last_verified_at());
    info.errorCode = text(wire.error_code());
    info.errorMessage = text(wire.error_message());
    return info;
}

QStringList normalizeSpaceIds(const QStringList& spaceIds)
{
    QSet<QString> seen;
    QStringList ids;
    for (const QString& id : spaceIds) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            ids.append(trimmed);
        }
    }
    return ids;
}

}  // namespace tolvane::auth_mappers
