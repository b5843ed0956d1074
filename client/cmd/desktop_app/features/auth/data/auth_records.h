#pragma once

// The account records the auth service hands out. AuthStatus lives with the router
// (core/router/auth_status.h), which guards routes by it; the trust-store record has its own
// file (os_trust_status_info.h).

#include "core/router/auth_status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

enum class AuthCaptchaPurpose { login, registration };
enum class LoginMode { normal, switchAccount };
enum class LogoutMode { signOut, switchAccount, deleteLocalProfile, unbindDevice };

struct AuthCaptcha {
    QString challengeId;
    QByteArray imagePng;
};

struct UserProfile {
    QString displayName;
    QString email;
    bool operator==(const UserProfile&) const = default;
};

struct LocalProfileSummary {
    QString profileId;
    QString email;
    QString displayName;
    bool active = false;
    bool operator==(const LocalProfileSummary&) const = default;

    // The trimmed display name, else the trimmed e-mail, else the profile id.
    QString title() const;
};

struct ListProfilesResult {
    bool success = false;
    QList<LocalProfileSummary> profiles;
    bool operator==(const ListProfilesResult&) const = default;
};

enum class RealNameVerificationStatus { notVerified, pending, verified, rejected };

struct RealNameStatusResult {
    bool success = false;
    RealNameVerificationStatus status = RealNameVerificationStatus::notVerified;
    QString maskedName;
    QString maskedIdCard;
    QString verifiedAt;
    QString message;
    bool operator==(const RealNameStatusResult&) const = default;
};

// The outcome of an account action; `message` is the node agent's text or a public message.
struct AuthActionResult {
    bool success = false;
    QString message;
    bool operator==(const AuthActionResult&) const = default;
};

using RegisterResult = AuthActionResult;
using VerificationMailResult = AuthActionResult;
using PasswordResetResult = AuthActionResult;
using ChangePasswordResult = AuthActionResult;
using DeleteAccountResult = AuthActionResult;
using VerifyRealNameResult = AuthActionResult;
using SimpleResult = AuthActionResult;

struct SyncCertsResult {
    bool success = false;
    int syncedCount = 0;
    QStringList failedSpaceIds;
    QString message;
    bool operator==(const SyncCertsResult&) const = default;
};

struct ExportSpaceTrustAnchorResult {
    bool success = false;
    QString message;
    QByteArray certificatePem;
    QString filename;
};

struct LoginResult {
    bool success = false;
    QString message;
    // Spaces whose certificates could not be refreshed during sign-in, as received.
    QStringList failedSpaceIds;
    bool operator==(const LoginResult&) const = default;
};

}  // namespace tolvane
