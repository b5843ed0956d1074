/*
 * Declares an account service that logs what the views send and answers from fields. A test sets
 * an answer field before the action that triggers the call, lets the call finish, then inspects
 * the matching list. The fields keep their value between calls, so a refusal lasts until the test
 * replaces it. The language argument is not recorded.
 */
#pragma once

// The scripted account operations with what the sign-in views need on top: real captcha pictures
// numbered per request, and the arguments and scripted answers of registration, mails and reset.

#include "testing/fake_auth/scripted_auth_service.h"

#include <QList>

#include <optional>

namespace tolvane::test {

class RecordingAuthService : public ScriptedAuthService {
public:
    // Holds the password as the digest the view passed, next to the captcha answer and the
    // challenge it belongs to.
    struct Registration {
        QString answer, challengeId, displayName, email, passwordHash, referralCode;
    };
    struct Completion {
        QString email, newPasswordHash, resetCode;
    };

    // The size doubles as the captcha counter, so a test can wait for a second entry to know that
    // the picture was reloaded.
    QList<AuthCaptchaPurpose> captchaRequests;
    bool captchaFails = false;
    QList<Registration> registrations;
    RegisterResult registerResult{true, {}};
    QStringList resentTo;
    VerificationMailResult resendResult{true, {}};
    QStringList resetRequests;
    // The mail and reset answers start as successes, so a test scripts only the refusals it needs.
    PasswordResetResult resetRequestResult{true, QStringLiteral("重置代码已发送")};
    QList<Completion> completions;
    PasswordResetResult completeResult{true, QStringLiteral("密码已重置")};

    QCoro::Task<AuthCaptcha> createAuthCaptcha(AuthCaptchaPurpose purpose) override;
    QCoro::Task<RegisterResult> registerAccount(QString answer, QString challengeId, QString displayName, QString email,
        brivanta::common::Language, QString passwordHash, QString referralCode) override;
    QCoro::Task<VerificationMailResult> resendEmailVerification(QString email, brivanta::common::Language) override;
    QCoro::Task<PasswordResetResult> requestPasswordReset(QString email, brivanta::common::Language) override;
    QCoro::Task<PasswordResetResult> completePasswordReset(QString email, QString newPasswordHash,
                                                           QString resetCode) override;
};

}  // namespace tolvane::test
