#pragma once

// The node agent's account status as the UI sees it (the full, authenticated form):
//
//   const AuthStatus& status = container.read(authStatusProvider).state().value();
//   if (status.isLoggedIn && status.certExpiringSoon()) showRenewHint();
//
// The frame reads it to guard routes and derive the profile identity scope; the account feature
// loads it.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvane {

enum class ProfileRuntimeState { unspecified, ready, switching, loggedOut };

struct AuthStatus {
    bool isLoggedIn = false;
    QString userId;
    QString nodeId;
    QString email;
    QString displayName;
    QString avatarUrl;
    int validCertCount = 0;
    int expiredCertCount = 0;
    std::optional<QDateTime> nearestExpiry;
    QString activeProfileId;
    ProfileRuntimeState profileRuntimeState = ProfileRuntimeState::unspecified;
    quint64 profileGeneration = 0;

    bool operator==(const AuthStatus&) const = default;

    // Fewer than 7 whole days (truncated toward zero) until the nearest expiry; an expiry already
    // past counts. False without one.
    bool certExpiringSoon(const QDateTime& now) const;
    // The same against the app clock.
    bool certExpiringSoon() const;

    // How a person reads the account: the display name, else the e-mail address, both trimmed
    // (empty when neither is known).
    QString accountName() const;
    // How a person reads a profile id: the account's name when it is the signed-in account's
    // active profile and the account has a name, else the id itself.
    QString profileNameOf(const QString& profileId) const;
};

}  // namespace tolvane
