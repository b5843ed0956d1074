#pragma once

// One space CA's state in the operating system's trust store, as the user menu, the workspace
// trust badge and the trust-store settings show it.

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

namespace tolvane {

enum class OsTrustStatusKind {
    unspecified,
    appOnly,
    notInstalled,
    installed,
    failed,
    unsupported,
    staleFingerprint,
    // Never from the node agent: the state holders' answer for a blank space id.
    invalidSpace,
};

enum class OsTrustScopeKind { unspecified, currentUser, localMachine, appOnly };

struct OsTrustStatusInfo {
    bool success = false;
    QString message;
    QString spaceId;
    OsTrustStatusKind kind = OsTrustStatusKind::unspecified;
    OsTrustScopeKind scope = OsTrustScopeKind::unspecified;
    QString os;
    QString installLocation;
    QString fingerprintSha256;
    QString fingerprintSha1;
    QString subject;
    QString issuer;
    std::optional<QDateTime> notBefore;
    std::optional<QDateTime> notAfter;
    std::optional<QDateTime> lastVerifiedAt;
    QString errorCode;
    QString errorMessage;
    bool operator==(const OsTrustStatusInfo&) const = default;

    // A value without a node-agent answer: only these three fields set.
    static OsTrustStatusInfo local(OsTrustStatusKind kind, QString message, QString spaceId = {});

    // The one text screens show: the error message, else the message, else the kind's name.
    QString displayMessage() const;
};

using OsTrustStatusMap = QMap<QString, OsTrustStatusInfo>;

}  // namespace tolvane
