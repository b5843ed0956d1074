#pragma once

// The records the sign-in services hand to the shell: sign-out modes, action results, the local
// profiles of this machine and the operating system's trust in a space's certificates.

#include <QMap>
#include <QString>
#include <QStringList>

namespace tolvane {

enum class LogoutMode {
    plain,
    // Sign out so that another account can be proven at once.
    switchAccount,
};

struct LoginResult {
    bool success = false;
    QString message;
    // Spaces whose certificates could not be refreshed at sign-in.
    QStringList failedSpaceIds;
    bool operator==(const LoginResult&) const = default;
};

// Outcome of an account action; `message` is always safe to show.
struct AuthActionResult {
    bool success = false;
    QString message;
    bool operator==(const AuthActionResult&) const = default;
};

struct LocalProfileSummary {
    QString profileId;
    QString email;
    QString displayName;
    bool isCurrent = false;
    bool operator==(const LocalProfileSummary&) const = default;
};

struct CertificateSyncResult {
    bool success = false;
    QStringList failedSpaceIds;
};

enum class OsTrustStatusKind {
    unspecified,
    appOnly,
    notInstalled,
    installed,
    failed,
    unsupported,
    staleFingerprint,
    invalidSpace,
};

struct OsTrustStatusInfo {
    OsTrustStatusKind kind = OsTrustStatusKind::unspecified;
    // Shown in place of the failed status's text when present; always a public message.
    QString detail;
    bool operator==(const OsTrustStatusInfo&) const = default;
};

using OsTrustStatusMap = QMap<QString, OsTrustStatusInfo>;

}  // namespace tolvane
