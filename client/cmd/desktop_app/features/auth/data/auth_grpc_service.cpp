#include "features/auth/data/auth_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_status_name.h"
#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"
#include "core/utils/app_errors.h"
#include "core/utils/secret_wipe.h"
#include "features/auth/data/auth_grpc_mappers.h"

namespace tolvane {

namespace pb = brivanta::facade::auth;
namespace bc = brivanta::client::common;
using namespace auth_mappers;

namespace {

std::string wire(const QString& value)
{
    return value.toStdString();
}

QString authText(const std::string& value)
{
    return QString::fromStdString(value);
}

// The request of a call about one space's OS trust. The untrimmed id goes on the wire; only a
// blank one is refused, before anything is built.
template <class Request>
Request spaceRequest(const QString& spaceId)
{
    if (spaceId.trimmed().isEmpty()) {
        throw ArgumentError(QStringLiteral("space_id 不能为空"));
    }
    Request request;
    request.set_space_id(wire(spaceId));
    return request;
}

// The request of a mail the node agent sends to the address in the user's language.
template <class Request>
Request mailRequest(const QString& email, brivanta::common::Language language)
{
    Request request;
    request.set_email(wire(email));
    request.set_language(language);
    return request;
}

template <class Reply>
AuthActionResult actionResult(const Reply& reply)
{
    return {reply.success(), authText(reply.message())};
}

std::optional<UserProfile> profileOf(const pb::ProfileResponse& reply)
{
    if (!reply.success() || !reply.has_user()) {
        return std::nullopt;
    }
    return UserProfile{authText(reply.user().display_name()), authText(reply.user().email())};
}

pb::LogoutMode wireLogoutMode(LogoutMode mode)
{
    switch (mode) {
    case LogoutMode::signOut: return pb::LOGOUT_MODE_SIGN_OUT;
    case LogoutMode::switchAccount: return pb::LOGOUT_MODE_SWITCH_ACCOUNT;
    case LogoutMode::deleteLocalProfile: return pb::LOGOUT_MODE_DELETE_LOCAL_PROFILE;
    case LogoutMode::unbindDevice: return pb::LOGOUT_MODE_UNBIND_DEVICE;
    }
    return pb::LOGOUT_MODE_UNSPECIFIED;
}

}  // namespace

AuthGrpcService& AuthGrpcService::instance()
{
    static AuthGrpcService service(NodeAgentConnector::instance());
    return service;
}

AuthGrpcService::AuthGrpcService(const ChannelProvider& channels, std::shared_ptr<const TaggedLogger> logger)
    : BaseGrpcService(channels),
      logger_(logger ? std::move(logger) : std::make_shared<const TaggedLogger>(QStringLiteral("AuthGrpc")))
{
}

std::string AuthGrpcService::methodPath(const char* name)
{
    return std::string("/brivanta.facade.auth.AuthFacadeService/") + name;
}

template <class Request, class Response>
QCoro::Task<Response> AuthGrpcService::call(const char* operation, const char* method, Request request,
                                            std::chrono::milliseconds timeout, Policy policy)
{
    // A holder may let go of a shared service while its call is still out; the call keeps it
    // until the answer has been read (the process-wide instance is not shared and lives on).
    const auto keepAlive = weak_from_this().lock();
    auto target = channel();
    CallOptions options = withClientInterceptors(createCallOptions(timeout));
    // Not callUnary: a call made before sign-in maps its failure without the sign-in prompt (preAuthFailure).
    auto pending = unaryWhileAlive<Request, Response>(std::move(target), methodPath(method), std::move(request),
                                                      std::move(options));
    UnaryResult<Response> result = co_await pending;
    if (!result.ok()) {
        throw transportFailure(operation, result.status, policy);
    }
    co_return std::move(result.response);
}

template <class Request>
QCoro::Task<OsTrustStatusInfo> AuthGrpcService::trustStatusCall(const char* operation, const char* method,
                                                                Request request, std::chrono::milliseconds timeout)
{
    auto pending = call<Request, pb::OSTrustStatusResponse>(operation, method, std::move(request), timeout,
                                                            Policy::authenticated);
    co_return convertOSTrustStatus(co_await pending);
}

GrpcPublicFailure AuthGrpcService::transportFailure(const char* operation, const grpc::Status& status,
                                                    Policy policy) const
{
    logTransportFailure(*logger_, QString::fromLatin1(operation), status);
    return policy == Policy::preAuthentication ? preAuthFailure(status) : handleGrpcError(status);
}

GrpcPublicFailure AuthGrpcService::preAuthFailure(const grpc::Status& status) const
{
    GrpcPublicFailure failure = grpcPublicFailureFromError(status);
    logger_->w(QStringLiteral("PRE_AUTH 调用失败: transportCode=%1 publicCode=%2 diagnosticId=%3")
                  .arg(grpcStatusName(status.error_code()), QString::fromStdString(bc::ErrorCode_Name(failure.code)),
                       failure.diagnosticId()));
    return failure;
}

QCoro::Task<AuthStatus> AuthGrpcService::getAuthStatus()
{
    auto publicCall = call<pb::GetAuthStatusRequest, pb::AuthStatusResponse>(
        "getAuthStatus", "GetAuthStatus", {}, kStatusTimeout, Policy::preAuthentication);
    const pb::AuthStatusResponse readiness = co_await publicCall;
    validatePublicAuthReadiness(readiness);
    if (!readiness.logged_in()) {
        co_return AuthStatus{};
    }
    auto privateCall = call<pb::GetAuthStatusRequest, pb::AuthStatusResponse>(
        "getAuthStatus", "GetAuthenticatedAuthStatus", {}, kStatusTimeout, Policy::preAuthentication);
    const pb::AuthStatusResponse full = co_await privateCall;
    if (!full.logged_in()) {
        throw FormatError(QStringLiteral("authenticated auth status is logged out"));
    }
    co_return mapAuthenticatedAuthStatus(full);
}

QCoro::Task<AuthCaptcha> AuthGrpcService::createAuthCaptcha(AuthCaptchaPurpose purpose)
{
    pb::CreateAuthCaptchaRequest request;
    request.set_purpose(purpose == AuthCaptchaPurpose::login ? pb::AUTH_CAPTCHA_PURPOSE_LOGIN
                                                             : pb::AUTH_CAPTCHA_PURPOSE_REGISTER);
    auto pending = call<pb::CreateAuthCaptchaRequest, pb::CreateAuthCaptchaResponse>(
        "createAuthCaptcha", "CreateAuthCaptcha", std::move(request), kDefaultTimeout, Policy::preAuthentication);
    const pb::CreateAuthCaptchaResponse reply = co_await pending;
    if (reply.challenge_id().empty() || reply.image_png().empty()) {
        throw FormatError(QStringLiteral("captcha response is incomplete"));
    }
    co_return AuthCaptcha{authText(reply.challenge_id()),
                          QByteArray(reply.image_png().data(), static_cast<qsizetype>(reply.image_png().size()))};
}

QCoro::Task<RegisterResult> AuthGrpcService::registerAccount(QString captchaAnswer, QString captchaChallengeId,
    QString displayName, QString email, brivanta::common::Language language, QString passwordHash,
    QString referralCode)
{
    pb::RegisterRequest request;
    request.set_email(wire(email));
    request.set_password_hash(wire(passwordHash));
    request.set_display_name(wire(displayName));
    request.set_language(language);
    request.mutable_captcha()->set_challenge_id(wire(captchaChallengeId));
    request.mutable_captcha()->set_answer(wire(captchaAnswer));
    request.set_referral_code(wire(referralCode));
    wipeSecret(passwordHash);
    wipeSecret(captchaAnswer);
    auto pending = call<pb::RegisterRequest, pb::RegisterResponse>(
        "register", "Register", std::move(request), kDefaultTimeout, Policy::preAuthentication);
    co_return actionResult(co_await pending);
}

QCoro::Task<VerificationMailResult> AuthGrpcService::resendEmailVerification(QString email,
                                                                             brivanta::common::Language language)
{
    auto pending = call<pb::ResendEmailVerificationRequest, pb::ResendEmailVerificationResponse>(
        "resendEmailVerification", "ResendEmailVerification", mailRequest<pb::ResendEmailVerificationRequest>(email, language),
        kDefaultTimeout, Policy::preAuthentication);
    co_return actionResult(co_await pending);
}

QCoro::Task<PasswordResetResult> AuthGrpcService::requestPasswordReset(QString email,
                                                                       brivanta::common::Language language)
{
    auto pending = call<pb::RequestPasswordResetRequest, pb::RequestPasswordResetResponse>(
        "requestPasswordReset", "RequestPasswordReset", mailRequest<pb::RequestPasswordResetRequest>(email, language),
        kDefaultTimeout, Policy::preAuthentication);
    co_return actionResult(co_await pending);
}

QCoro::Task<PasswordResetResult> AuthGrpcService::completePasswordReset(QString email, QString newPasswordHash,
                                                                        QString resetCode)
{
    pb::CompletePasswordResetRequest request;
    request.set_email(wire(email));
    request.set_reset_code(wire(resetCode));
    request.set_new_password_hash(wire(newPasswordHash));
    wipeSecret(newPasswordHash);
    wipeSecret(resetCode);
    auto pending = call<pb::CompletePasswordResetRequest, pb::CompletePasswordResetResponse>(
        "completePasswordReset", "CompletePasswordReset", std::move(request), kDefaultTimeout,
        Policy::preAuthentication);
    co_return actionResult(co_await pending);
}

QCoro::Task<ListProfilesResult> AuthGrpcService::listProfiles()
{
    auto pending = call<pb::ListProfilesRequest, pb::ListProfilesResponse>(
        "listProfiles", "ListProfiles", {}, kListProfilesTimeout, Policy::preAuthentication);
    const pb::ListProfilesResponse reply = co_await pending;
    co_return ListProfilesResult{reply.success(), wireRecordList<QList>(reply.profiles(), convertProfileSummary)};
}

QCoro::Task<SimpleResult> AuthGrpcService::deleteLocalProfile(QString profileId)
{
    pb::DeleteLocalProfileRequest request;
    request.set_profile_id(wire(profileId));
    request.set_remove_os_trust(false);
    request.set_allow_active_profile(false);
    auto pending = call<pb::DeleteLocalProfileRequest, pb::DeleteLocalProfileResponse>(
        "deleteLocalProfile", "DeleteLocalProfile", std::move(request), kAccountChangeTimeout,
        Policy::preAuthentication);
    co_return actionResult(co_await pending);
}

QCoro::Task<std::optional<UserProfile>> AuthGrpcService::getProfile()
{
    auto pending = call<pb::GetProfileRequest, pb::ProfileResponse>("getProfile", "GetProfile", {}, kDefaultTimeout,
                                                                    Policy::authenticated);
    co_return profileOf(co_await pending);
}

QCoro::Task<std::optional<UserProfile>> AuthGrpcService::updateProfile(QString displayName, QString email)
{
    pb::UpdateProfileRequest request;
    request.set_display_name(wire(displayName));
    request.set_email(wire(email));
    request.set_avatar_url(std::string());
    auto pending = call<pb::UpdateProfileRequest, pb::ProfileResponse>(
        "updateProfile", "UpdateProfile", std::move(request), kDefaultTimeout, Policy::authenticated);
    co_return profileOf(co_await pending);
}

QCoro::Task<ChangePasswordResult> AuthGrpcService::changePassword(QString newPasswordHash, QString oldPasswordHash)
{
    pb::ChangePasswordRequest request;
    request.set_old_password_hash(wire(oldPasswordHash));
    request.set_new_password_hash(wire(newPasswordHash));
    wipeSecret(oldPasswordHash);
    wipeSecret(newPasswordHash);
    auto pending = call<pb::ChangePasswordRequest, pb::ChangePasswordResponse>(
        "changePassword", "ChangePassword", std::move(request), kAccountChangeTimeout, Policy::authenticated);
    co_return actionResult(co_await pending);
}

QCoro::Task<DeleteAccountResult> AuthGrpcService::deleteAccount(QString passwordHash)
{
    pb::DeleteAccountRequest request;
    request.set_password_hash(wire(passwordHash));
    request.set_confirmation(kDeleteAccountConfirmation);
    wipeSecret(passwordHash);
    auto pending = call<pb::DeleteAccountRequest, pb::DeleteAccountResponse>(
        "deleteAccount", "DeleteAccount", std::move(request), kAccountChangeTimeout, Policy::authenticated);
    co_return actionResult(co_await pending);
}

QCoro::Task<bool> AuthGrpcService::logout(LogoutMode mode, bool removeCerts)
{
    pb::LogoutRequest request;
    request.set_mode(wireLogoutMode(mode));
    request.set_remove_local_data(false);
    request.set_remove_os_trust(false);
    request.set_remove_certs(removeCerts);
    auto pending = call<pb::LogoutRequest, pb::LogoutResponse>("logout", "Logout", std::move(request),
                                                               kDefaultTimeout, Policy::authenticated);
    const pb::LogoutResponse reply = co_await pending;
    co_return reply.success();
}

QCoro::Task<SimpleResult> AuthGrpcService::unbindCurrentDevice()
{
    pb::UnbindCurrentDeviceRequest request;
    request.set_delete_local_identity(true);
    request.set_remove_os_trust(false);
    auto pending = call<pb::UnbindCurrentDeviceRequest, pb::UnbindCurrentDeviceResponse>(
        "unbindCurrentDevice", "UnbindCurrentDevice", std::move(request), kAccountChangeTimeout,
        Policy::authenticated);
    co_return actionResult(co_await pending);
}

QCoro::Task<RealNameStatusResult> AuthGrpcService::getRealNameStatus()
{
    auto pending = call<pb::GetRealNameStatusRequest, pb::GetRealNameStatusResponse>(
        "getRealNameStatus", "GetRealNameStatus", {}, kRealNameStatusTimeout, Policy::authenticated);
    const pb::GetRealNameStatusResponse reply = co_await pending;
    co_return RealNameStatusResult{reply.success(), convertRealNameStatus(reply.status()), authText(reply.masked_name()),
                                   authText(reply.masked_id_card()), authText(reply.verified_at()), authText(reply.message())};
}

QCoro::Task<VerifyRealNameResult> AuthGrpcService::verifyRealName(QString idCardNumber, QString realName)
{
    pb::VerifyRealNameRequest request;
    request.set_real_name(wire(realName));
    request.set_id_card_number(wire(idCardNumber));
    wipeSecret(realName);
    wipeSecret(idCardNumber);
    auto pending = call<pb::VerifyRealNameRequest, pb::VerifyRealNameResponse>(
        "verifyRealName", "VerifyRealName", std::move(request), kAccountChangeTimeout, Policy::authenticated);
    co_return actionResult(co_await pending);
}

QCoro::Task<SyncCertsResult> AuthGrpcService::syncCertificates()
{
    auto pending = call<pb::SyncCertificatesRequest, pb::SyncCertificatesResponse>(
        "syncCertificates", "SyncCertificates", {}, kSyncTimeout, Policy::authenticated);
    const pb::SyncCertificatesResponse reply = co_await pending;
    co_return SyncCertsResult{reply.success(), reply.synced_count(), wireTextList(reply.failed_space_ids()),
                              authText(reply.message())};
}

QCoro::Task<OsTrustStatusInfo> AuthGrpcService::getOSTrustStatus(QString spaceId)
{
    auto request = spaceRequest<pb::GetOSTrustStatusRequest>(spaceId);
    auto pending = trustStatusCall("getOSTrustStatus", "GetOSTrustStatus", std::move(request), kTrustStatusTimeout);
    co_return co_await pending;
}

QCoro::Task<QList<OsTrustStatusInfo>> AuthGrpcService::listOSTrustStatuses(QStringList spaceIds)
{
    pb::ListOSTrustStatusesRequest request;
    for (const QString& id : normalizeSpaceIds(spaceIds)) {
        request.add_space_ids(wire(id));
    }
    auto pending = call<pb::ListOSTrustStatusesRequest, pb::ListOSTrustStatusesResponse>(
        "listOSTrustStatuses", "ListOSTrustStatuses", std::move(request), kTrustListTimeout, Policy::authenticated);
    const pb::ListOSTrustStatusesResponse reply = co_await pending;
    co_return wireRecordList<QList>(reply.statuses(), convertOSTrustStatus);
}

QCoro::Task<OsTrustStatusInfo> AuthGrpcService::installSpaceTrustAnchor(QString spaceId)
{
    auto request = spaceRequest<pb::InstallSpaceTrustAnchorRequest>(spaceId);
    request.set_scope(pb::OS_TRUST_SCOPE_CURRENT_USER);
    auto pending = trustStatusCall("installSpaceTrustAnchor", "InstallSpaceTrustAnchor", std::move(request),
                                   kTrustAnchorChangeTimeout);
    co_return co_await pending;
}

QCoro::Task<OsTrustStatusInfo> AuthGrpcService::removeSpaceTrustAnchor(QString spaceId)
{
    auto request = spaceRequest<pb::RemoveSpaceTrustAnchorRequest>(spaceId);
    auto pending = trustStatusCall("removeSpaceTrustAnchor", "RemoveSpaceTrustAnchor", std::move(request),
                                   kTrustAnchorChangeTimeout);
    co_return co_await pending;
}

QCoro::Task<ExportSpaceTrustAnchorResult> AuthGrpcService::exportSpaceTrustAnchor(QString spaceId)
{
    auto request = spaceRequest<pb::ExportSpaceTrustAnchorRequest>(spaceId);
    auto pending = call<pb::ExportSpaceTrustAnchorRequest, pb::ExportSpaceTrustAnchorResponse>(
        "exportSpaceTrustAnchor", "ExportSpaceTrustAnchor", std::move(request), kTrustListTimeout,
        Policy::authenticated);
    const pb::ExportSpaceTrustAnchorResponse reply = co_await pending;
    co_return ExportSpaceTrustAnchorResult{
        reply.success(), authText(reply.message()),
        QByteArray(reply.certificate_pem().data(), static_cast<qsizetype>(reply.certificate_pem().size())),
        authText(reply.filename())};
}

}  // namespace tolvane
