#pragma once

// Every account operation of the node agent's auth facade, as the state holders call them. The
// one implementation over gRPC is AuthGrpcService; tests hand the holders another through
// authServiceProvider:
//
//   std::shared_ptr<AuthOperations> auth = container.read(authServiceProvider);
//   AuthStatus status = co_await auth->getAuthStatus();
//
// Transport failures are thrown as public failures; a missing channel as
// ChannelNotInitializedError; protocol violations as FormatError; a blank space id as
// ArgumentError. An answer with `success` false is a result, not a failure. Password arguments
// are the lower-case hex SHA-256 digest of the password; callers wipe their copies after the
// call (core/utils/secret_wipe.h).

#include "core/startup/progress/startup_progress.h"
#include "features/auth/data/auth_records.h"
#include "features/auth/data/os_trust_status_info.h"

#include "brivanta/common/language.pb.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct LoginCredentials {
    QString email;
    QString passwordHash;
    QString captchaChallengeId;
    QString captchaAnswer;
    LoginMode mode = LoginMode::normal;
};

struct LoginCallbacks {
    // Each accepted progress record, in order.
    std::function<void(const StartupProgress&)> onProgress;
    // Receives the function that aborts the sign-in, before any event is read.
    std::function<void(std::function<void()>)> bindCancellation;
};

class AuthOperations {
public:
    virtual ~AuthOperations() = default;

    virtual QCoro::Task<AuthStatus> getAuthStatus() = 0;
    virtual QCoro::Task<LoginResult> login(LoginCredentials credentials, LoginCallbacks callbacks) = 0;
    virtual QCoro::Task<AuthCaptcha> createAuthCaptcha(AuthCaptchaPurpose purpose) = 0;
    virtual QCoro::Task<RegisterResult> registerAccount(QString captchaAnswer, QString captchaChallengeId,
        QString displayName, QString email, brivanta::common::Language language, QString passwordHash,
        QString referralCode) = 0;
    virtual QCoro::Task<VerificationMailResult> resendEmailVerification(QString email,
        brivanta::common::Language language) = 0;
    virtual QCoro::Task<PasswordResetResult> requestPasswordReset(QString email,
        brivanta::common::Language language) = 0;
    virtual QCoro::Task<PasswordResetResult> completePasswordReset(QString email, QString newPasswordHash,
        QString resetCode) = 0;
    virtual QCoro::Task<ListProfilesResult> listProfiles() = 0;
    virtual QCoro::Task<SimpleResult> deleteLocalProfile(QString profileId) = 0;
    virtual QCoro::Task<std::optional<UserProfile>> getProfile() = 0;
    virtual QCoro::Task<std::optional<UserProfile>> updateProfile(QString displayName, QString email) = 0;
    virtual QCoro::Task<ChangePasswordResult> changePassword(QString newPasswordHash, QString oldPasswordHash) = 0;
    virtual QCoro::Task<DeleteAccountResult> deleteAccount(QString passwordHash) = 0;
    virtual QCoro::Task<bool> logout(LogoutMode mode, bool removeCerts) = 0;
    virtual QCoro::Task<SimpleResult> unbindCurrentDevice() = 0;
    virtual QCoro::Task<RealNameStatusResult> getRealNameStatus() = 0;
    virtual QCoro::Task<VerifyRealNameResult> verifyRealName(QString idCardNumber, QString realName) = 0;
    virtual QCoro::Task<SyncCertsResult> syncCertificates() = 0;
    virtual QCoro::Task<OsTrustStatusInfo> getOSTrustStatus(QString spaceId) = 0;
    virtual QCoro::Task<QList<OsTrustStatusInfo>> listOSTrustStatuses(QStringList spaceIds) = 0;
    virtual QCoro::Task<OsTrustStatusInfo> installSpaceTrustAnchor(QString spaceId) = 0;
    virtual QCoro::Task<OsTrustStatusInfo> removeSpaceTrustAnchor(QString spaceId) = 0;
    virtual QCoro::Task<ExportSpaceTrustAnchorResult> exportSpaceTrustAnchor(QString spaceId) = 0;
};

}  // namespace tolvane
