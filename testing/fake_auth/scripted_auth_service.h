#pragma once

// The account operations in process, for state-holder and view tests: each answers what its
// field says and counts its calls. Fields left alone answer a plain success.
//
//   auto auth = std::make_shared<ScriptedAuthService>();
//   auth->status = signedIn;
//   ProviderContainer scope{{authServiceProvider.overrideWithValue(auth), authStatusProviderOverride()}};

#include "core/grpc/pending_value.h"
#include "features/auth/data/auth_operations.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace tolvane::test {

class ScriptedAuthService : public AuthOperations {
public:
    AuthStatus status;
    std::optional<QString> statusFailure;  // thrown as a StateError
    int statusCalls = 0;
    LoginResult loginResult{true, QStringLiteral("登录成功"), {}};
    bool logoutAnswer = true;
    std::optional<QString> logoutFailure;  // thrown as a StateError
    int logoutCalls = 0;
    SimpleResult unbindResult{true, QStringLiteral("已解绑")};
    int unbindCalls = 0;
    SimpleResult deleteResult{true, QStringLiteral("已删除")};
    QStringList accountDeletionDigests;  // the password digest of each account deletion
    QStringList deleted;
    ListProfilesResult profiles{true, {}};
    int profileListings = 0;
    QList<OsTrustStatusInfo> trustStatuses;
    std::optional<QString> trustFailure;  // thrown as a StateError by the trust-status queries
    SyncCertsResult syncResult{true, 0, {}, {}};
    // When set, a refresh answers only once the test sets this value.
    std::shared_ptr<PendingValue<SyncCertsResult>> heldSync;
    int syncCalls = 0;

    QCoro::Task<AuthStatus> getAuthStatus() override;
    QCoro::Task<LoginResult> login(LoginCredentials credentials, LoginCallbacks callbacks) override;
    QCoro::Task<AuthCaptcha> createAuthCaptcha(AuthCaptchaPurpose purpose) override;
    QCoro::Task<RegisterResult> registerAccount(QString, QString, QString, QString, brivanta::common::Language,
                                                QString, QString) override;
    QCoro::Task<VerificationMailResult> resendEmailVerification(QString, brivanta::common::Language) override;
    QCoro::Task<PasswordResetResult> requestPasswordReset(QString, brivanta::common::Language) override;
    QCoro::Task<PasswordResetResult> completePasswordReset(QString, QString, QString) override;
    QCoro::Task<ListProfilesResult> listProfiles() override;
    QCoro::Task<SimpleResult> deleteLocalProfile(QString profileId) override;
    QCoro::Task<std::optional<UserProfile>> getProfile() override;
    QCoro::Task<std::optional<UserProfile>> updateProfile(QString displayName, QString email) override;
    QCoro::Task<ChangePasswordResult> changePassword(QString, QString) override;
    QCoro::Task<DeleteAccountResult> deleteAccount(QString) override;
    QCoro::Task<bool> logout(LogoutMode mode, bool removeCerts) override;
    QCoro::Task<SimpleResult> unbindCurrentDevice() override;
    QCoro::Task<RealNameStatusResult> getRealNameStatus() override;
    QCoro::Task<VerifyRealNameResult> verifyRealName(QString, QString) override;
    QCoro::Task<SyncCertsResult> syncCertificates() override;
    QCoro::Task<OsTrustStatusInfo> getOSTrustStatus(QString spaceId) override;
    QCoro::Task<QList<OsTrustStatusInfo>> listOSTrustStatuses(QStringList spaceIds) override;
    QCoro::Task<OsTrustStatusInfo> installSpaceTrustAnchor(QString spaceId) override;
    QCoro::Task<OsTrustStatusInfo> removeSpaceTrustAnchor(QString spaceId) override;
    QCoro::Task<ExportSpaceTrustAnchorResult> exportSpaceTrustAnchor(QString spaceId) override;
};

}  // namespace tolvane::test
