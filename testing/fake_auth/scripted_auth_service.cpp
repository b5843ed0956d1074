/*
 * Implements the account operations as coroutines that answer from public fields or with fixed
 * values, without any server. A test sets the fields before the call and reads the counters and
 * recorded arguments afterwards. Operations do not feed into each other: deleting a profile,
 * updating one or installing an anchor leaves the scripted fields as they were, so a test that
 * expects a later query to show the change must set it itself.
 */
#include "testing/fake_auth/scripted_auth_service.h"

#include "core/utils/app_errors.h"

namespace tolvane::test {

// Each answer is copied first: QCoro 0.8 moves from a non-const lvalue named in co_return.

QCoro::Task<AuthStatus> ScriptedAuthService::getAuthStatus()
{
    // Counted before the failure check, so failed calls are included.
    ++statusCalls;
    if (statusFailure) {
        // Thrown inside the coroutine, so the caller meets it when awaiting the task, not at the
        // call itself.
        throw StateError(*statusFailure);
    }
    AuthStatus copy = status;
    co_return copy;
}

QCoro::Task<LoginResult> ScriptedAuthService::login(LoginCredentials, LoginCallbacks)
{
    // The credentials are not looked at and no callback is invoked; only the scripted result comes
    // back.
    LoginResult copy = loginResult;
    co_return copy;
}

QCoro::Task<AuthCaptcha> ScriptedAuthService::createAuthCaptcha(AuthCaptchaPurpose)
{
    // The image bytes are just the three letters "png", so they will not decode as a picture.
    co_return AuthCaptcha{QStringLiteral("captcha"), QByteArray("png")};
}

QCoro::Task<RegisterResult> ScriptedAuthService::registerAccount(QString, QString, QString, QString,
                                                                 brivanta::common::Language, QString, QString)
{
    co_return RegisterResult{true, {}};
}

QCoro::Task<VerificationMailResult> ScriptedAuthService::resendEmailVerification(QString, brivanta::common::Language)
{
    co_return VerificationMailResult{true, {}};
}

QCoro::Task<PasswordResetResult> ScriptedAuthService::requestPasswordReset(QString, brivanta::common::Language)
{
    co_return PasswordResetResult{true, {}};
}

QCoro::Task<PasswordResetResult> ScriptedAuthService::completePasswordReset(QString, QString, QString)
{
    co_return PasswordResetResult{true, {}};
}

QCoro::Task<ListProfilesResult> ScriptedAuthService::listProfiles()
{
    ++profileListings;
    ListProfilesResult copy = profiles;
    co_return copy;
}

QCoro::Task<SimpleResult> ScriptedAuthService::deleteLocalProfile(QString profileId)
{
    // Recorded even when deleteResult is scripted as a refusal. The profiles field keeps the
    // entry.
    deleted.append(profileId);
    SimpleResult copy = deleteResult;
    co_return copy;
}

QCoro::Task<std::optional<UserProfile>> ScriptedAuthService::getProfile()
{
    // Taken from status, so the profile agrees with what getAuthStatus reports.
    co_return UserProfile{status.displayName, status.email};
}

QCoro::Task<std::optional<UserProfile>> ScriptedAuthService::updateProfile(QString displayName, QString email)
{
    // Echoes the arguments without storing them; a later getProfile still answers from status.
    co_return UserProfile{displayName, email};
}

QCoro::Task<ChangePasswordResult> ScriptedAuthService::changePassword(QString, QString)
{
    co_return ChangePasswordResult{true, {}};
}

QCoro::Task<DeleteAccountResult> ScriptedAuthService::deleteAccount(QString passwordHash)
{
    // Keeps the argument exactly as passed, so a test can check what the caller sent.
    accountDeletionDigests.append(passwordHash);
    co_return DeleteAccountResult{true, {}};
}

QCoro::Task<bool> ScriptedAuthService::logout(LogoutMode, bool)
{
    // Attempts are counted, including those that throw below.
    ++logoutCalls;
    if (logoutFailure) {
        throw StateError(*logoutFailure);
    }
    co_return logoutAnswer;
}

QCoro::Task<SimpleResult> ScriptedAuthService::unbindCurrentDevice()
{
    ++unbindCalls;
    SimpleResult copy = unbindResult;
    co_return copy;
}

QCoro::Task<RealNameStatusResult> ScriptedAuthService::getRealNameStatus()
{
    co_return RealNameStatusResult{true, RealNameVerificationStatus::notVerified, {}, {}, {}, {}};
}

QCoro::Task<VerifyRealNameResult> ScriptedAuthService::verifyRealName(QString, QString)
{
    co_return VerifyRealNameResult{true, {}};
}

QCoro::Task<SyncCertsResult> ScriptedAuthService::syncCertificates()
{
    ++syncCalls;
    if (heldSync) {
        // The exchange empties the field before waiting, so one held value serves one call: a
        // second sync made meanwhile answers syncResult at once. The test needs its own copy of
        // the pointer to release the waiting call.
        co_return co_await PendingValue<SyncCertsResult>::Awaiter(std::exchange(heldSync, {}));
    }
    SyncCertsResult copy = syncResult;
    co_return copy;
}

QCoro::Task<OsTrustStatusInfo> ScriptedAuthService::getOSTrustStatus(QString spaceId)
{
    // The first entry with this id wins; a space without an entry reads as not installed.
    for (const OsTrustStatusInfo& info : trustStatuses) {
        if (info.spaceId == spaceId) {
            OsTrustStatusInfo copy = info;
            co_return copy;
        }
    }
    co_return OsTrustStatusInfo::local(OsTrustStatusKind::notInstalled, {}, spaceId);
}

// The requested ids are ignored and the whole scripted list is returned, so a test puts in just
// the entries it wants back.
QCoro::Task<QList<OsTrustStatusInfo>> ScriptedAuthService::listOSTrustStatuses(QStringList)
{
    if (trustFailure) {
        throw StateError(*trustFailure);
    }
    QList<OsTrustStatusInfo> copy = trustStatuses;
    co_return copy;
}

QCoro::Task<OsTrustStatusInfo> ScriptedAuthService::installSpaceTrustAnchor(QString spaceId)
{
    // The answer is built on the spot and trustStatuses is not updated, so getOSTrustStatus keeps
    // giving its scripted reply.
    co_return OsTrustStatusInfo::local(OsTrustStatusKind::installed, {}, spaceId);
}

QCoro::Task<OsTrustStatusInfo> ScriptedAuthService::removeSpaceTrustAnchor(QString spaceId)
{
    co_return OsTrustStatusInfo::local(OsTrustStatusKind::notInstalled, {}, spaceId);
}

QCoro::Task<ExportSpaceTrustAnchorResult> ScriptedAuthService::exportSpaceTrustAnchor(QString)
{
    // Reports success with the remaining fields empty, so there is no certificate to save.
    co_return ExportSpaceTrustAnchorResult{true, {}, {}, {}};
}

}  // namespace tolvane::test
