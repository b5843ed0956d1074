#pragma once

// Scripted stand-ins for the account and identity services the user menu calls, and a
// translation table that shows which arguments a text received.

#include "core/i18n/tr.h"
#include "core/identity/identity_failure.h"
#include "core/identity/profile_identity_gateway.h"
#include "core/neighbours/auth/auth_dialogs.h"
#include "core/neighbours/auth/auth_gateway.h"

#include <QStringList>

#include <optional>

namespace tolvane::testing {

class FakeAuthGateway : public AuthGateway {
public:
    AuthStatus statusAfterReread;
    bool signOutAnswer = true;
    std::optional<QString> signOutFailure;  // thrown as a StateError
    int signOutCalls = 0;
    AuthActionResult unbindResult{true, QStringLiteral("已解绑")};
    int unbindCalls = 0;
    AuthActionResult deleteResult{true, QStringLiteral("已删除")};
    QStringList deleted;
    QList<LocalProfileSummary> profiles;
    OsTrustStatusMap statuses;
    int syncCalls = 0;

    // Copies first: QCoro 0.8 moves from a non-const lvalue named in co_return.
    QCoro::Task<AuthStatus> readAuthStatus() override
    {
        AuthStatus copy = statusAfterReread;
        co_return copy;
    }
    QCoro::Task<bool> signOut(LogoutMode, bool) override;
    QCoro::Task<AuthActionResult> unbindCurrentDevice() override
    {
        ++unbindCalls;
        AuthActionResult copy = unbindResult;
        co_return copy;
    }
    QCoro::Task<AuthActionResult> deleteLocalProfile(QString profileId) override
    {
        deleted.append(profileId);
        AuthActionResult copy = deleteResult;
        co_return copy;
    }
    QCoro::Task<QList<LocalProfileSummary>> listLocalProfiles() override
    {
        QList<LocalProfileSummary> copy = profiles;
        co_return copy;
    }
    QCoro::Task<CertificateSyncResult> syncCertificates() override
    {
        ++syncCalls;
        co_return CertificateSyncResult{true, {}};
    }
    QCoro::Task<OsTrustStatusMap> listOsTrustStatuses(QStringList) override
    {
        OsTrustStatusMap copy = statuses;
        co_return copy;
    }
};

class FakeAuthDialogs : public AuthDialogs {
public:
    int loginOpened = 0;
    bool lastAnnounceSuccess = true;
    std::function<void()> onSuccess;
    int logoutDialogs = 0;

    void showLoginDialog(QWidget*, bool announceSuccess, std::function<void()> success) override
    {
        ++loginOpened;
        lastAnnounceSuccess = announceSuccess;
        onSuccess = std::move(success);
    }
    QCoro::Task<void> showDeviceLogoutDialog(QWidget*) override
    {
        ++logoutDialogs;
        co_return;
    }
};

class FakeIdentityGateway : public ProfileIdentityGateway {
public:
    QString activeSpace = QStringLiteral("public");
    std::optional<IdentityFailureReason> setFailure;
    QStringList requested;

    QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) override
    {
        co_return ActiveSpaceSnapshot{scope, activeSpace, 1};
    }
    QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId, qint64 revision,
                                                    QString) override;
};

// Every key reads as itself followed by its arguments, "key[name=value,...]".
class EchoTranslationTable : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override;
};

}  // namespace tolvane::testing
