#pragma once

// Scripted dialogs and identity service for the user menu (the account operations are
// ScriptedAuthService of testing/fake_auth), and a
// translation table that shows which arguments a text received.

#include "core/i18n/tr.h"
#include "core/identity/identity_failure.h"
#include "core/identity/profile_identity_gateway.h"
#include "features/auth/presentation/auth_dialogs.h"

#include <QStringList>

#include <optional>

namespace tolvane::testing {

class FakeAuthDialogs : public AuthDialogs {
public:
    int loginOpened = 0;
    bool lastAnnounceSuccess = true;
    std::function<void()> onSuccess;
    int logoutDialogs = 0;

    void showLoginDialog(QWidget*, ProviderContainer&, bool announceSuccess, std::function<void()> success) override
    {
        ++loginOpened;
        lastAnnounceSuccess = announceSuccess;
        onSuccess = std::move(success);
    }
    QCoro::Task<void> showDeviceLogoutDialog(QWidget*, ProviderContainer&) override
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
    // The user menu never reads the persona.
    QCoro::Task<PersonaSnapshot> getPersona(ProfileIdentityScope) override
    {
        throw IdentityFailure(IdentityFailureReason::profileUnavailable);
        co_return {};
    }
    QCoro::Task<PersonaSnapshot> updatePersona(ProfileIdentityScope, PersonaDraft, qint64, QString) override
    {
        throw IdentityFailure(IdentityFailureReason::profileUnavailable);
        co_return {};
    }
    std::unique_ptr<PersonaWatch> watchPersona(ProfileIdentityScope, qint64, PersonaWatchHandlers) override
    {
        return nullptr;
    }
};

// Every key reads as itself followed by its arguments, "key[name=value,...]".
class EchoTranslationTable : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override;
};

}  // namespace tolvane::testing
