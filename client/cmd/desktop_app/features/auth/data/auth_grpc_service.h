#pragma once

// The app's one client of the node agent's auth facade. One instance for the process; each call
// reads the connector's current channel, so a reconnect's new channel is used at once.
//
//   AuthStatus status = co_await AuthGrpcService::instance().getAuthStatus();
//
// Two failure policies. Calls legitimately made without a signed-in user (status, sign-in,
// captcha, registration, mails, password reset, local profiles) map a transport failure to its
// public failure with a warning and never raise the sign-in prompt. The rest use the base
// service's policy, which raises it on UNAUTHENTICATED. Either way the failure is logged as
// "<operation> 失败: code=<status>". Request messages holding a password digest, a captcha
// answer or real-name data are wiped once sent, and never logged.

#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"
#include "features/auth/data/auth_operations.h"

#include "brivanta/facade/auth/auth.pb.h"

#include <chrono>
#include <memory>

namespace tolvane {

class AuthGrpcService : public BaseGrpcService,
                        public AuthOperations,
                        public std::enable_shared_from_this<AuthGrpcService> {
public:
    static constexpr std::chrono::seconds kStatusTimeout{5};
    static constexpr std::chrono::seconds kListProfilesTimeout{10};
    static constexpr std::chrono::seconds kAccountChangeTimeout{30};
    static constexpr std::chrono::seconds kRealNameStatusTimeout{15};
    static constexpr std::chrono::seconds kSyncTimeout{60};
    static constexpr std::chrono::seconds kTrustStatusTimeout{10};
    static constexpr std::chrono::seconds kTrustListTimeout{15};
    static constexpr std::chrono::seconds kTrustAnchorChangeTimeout{60};
    static constexpr std::chrono::seconds kLoginTimeout{600};
    // The desktop UI version the node agent is told at sign-in.
    static constexpr const char* kUiVersion = "1.0.11";
    static constexpr const char* kDeleteAccountConfirmation = "DELETE MY ACCOUNT";

    // Over NodeAgentConnector::instance(); created on first use, never released.
    static AuthGrpcService& instance();
    // `logger` defaults to one tagged "AuthGrpc" on the app log.
    explicit AuthGrpcService(const ChannelProvider& channels, std::shared_ptr<const TaggedLogger> logger = {});

    QCoro::Task<AuthStatus> getAuthStatus() override;
    QCoro::Task<LoginResult> login(LoginCredentials credentials, LoginCallbacks callbacks) override;
    QCoro::Task<AuthCaptcha> createAuthCaptcha(AuthCaptchaPurpose purpose) override;
    QCoro::Task<RegisterResult> registerAccount(QString captchaAnswer, QString captchaChallengeId,
        QString displayName, QString email, brivanta::common::Language language, QString passwordHash,
        QString referralCode) override;
    QCoro::Task<VerificationMailResult> resendEmailVerification(QString email,
        brivanta::common::Language language) override;
    QCoro::Task<PasswordResetResult> requestPasswordReset(QString email, brivanta::common::Language language) override;
    QCoro::Task<PasswordResetResult> completePasswordReset(QString email, QString newPasswordHash,
        QString resetCode) override;
    QCoro::Task<ListProfilesResult> listProfiles() override;
    QCoro::Task<SimpleResult> deleteLocalProfile(QString profileId) override;
    QCoro::Task<std::optional<UserProfile>> getProfile() override;
    QCoro::Task<std::optional<UserProfile>> updateProfile(QString displayName, QString email) override;
    QCoro::Task<ChangePasswordResult> changePassword(QString newPasswordHash, QString oldPasswordHash) override;
    QCoro::Task<DeleteAccountResult> deleteAccount(QString passwordHash) override;
    QCoro::Task<bool> logout(LogoutMode mode, bool removeCerts) override;
    QCoro::Task<SimpleResult> unbindCurrentDevice() override;
    QCoro::Task<RealNameStatusResult> getRealNameStatus() override;
    QCoro::Task<VerifyRealNameResult> verifyRealName(QString idCardNumber, QString realName) override;
    QCoro::Task<SyncCertsResult> syncCertificates() override;
    QCoro::Task<OsTrustStatusInfo> getOSTrustStatus(QString spaceId) override;
    QCoro::Task<QList<OsTrustStatusInfo>> listOSTrustStatuses(QStringList spaceIds) override;
    QCoro::Task<OsTrustStatusInfo> installSpaceTrustAnchor(QString spaceId) override;
    QCoro::Task<OsTrustStatusInfo> removeSpaceTrustAnchor(QString spaceId) override;
    QCoro::Task<ExportSpaceTrustAnchorResult> exportSpaceTrustAnchor(QString spaceId) override;

    // "/brivanta.facade.auth.AuthFacadeService/<name>".
    static std::string methodPath(const char* name);

protected:
    QString serviceName() const override { return QStringLiteral("AuthGrpcService"); }

private:
    enum class Policy { preAuthentication, authenticated };

    template <class Request, class Response>
    QCoro::Task<Response> call(const char* operation, const char* method, Request request,
                               std::chrono::milliseconds timeout, Policy policy);
    // A signed-in call about one space's OS trust, answered with that space's trust status.
    template <class Request>
    QCoro::Task<OsTrustStatusInfo> trustStatusCall(const char* operation, const char* method, Request request,
                                                   std::chrono::milliseconds timeout);
    // Logs "<operation> 失败: code=<status>" and maps by the policy.
    GrpcPublicFailure transportFailure(const char* operation, const grpc::Status& status, Policy policy) const;
    GrpcPublicFailure preAuthFailure(const grpc::Status& status) const;

    std::shared_ptr<const TaggedLogger> logger_;
};

}  // namespace tolvane
