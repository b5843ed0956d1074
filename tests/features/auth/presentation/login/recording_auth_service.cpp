/*
 * Implements the recording side of the scripted account service. A call first stores its
 * arguments, then answers without waiting on anything, so a test sees the call even when the
 * scripted answer is a refusal. Captcha pictures are drawn here and carry the request's number,
 * which lets a reloaded picture be told from the one before; the other answers come from fields
 * the test sets.
 */
#include "recording_auth_service.h"

#include "core/utils/app_errors.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace tolvane::test {

namespace {
QByteArray captchaPng(int number)
{
    QImage image(150, 56, QImage::Format_RGB32);
    // The hue steps by 67 degrees and wraps at 360: request 1 gets 67, request 6 gets 402 % 360 =
    // 42, so neighbouring pictures differ in colour as well as in text.
    image.fill(QColor::fromHsv((number * 67) % 360, 90, 230));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("AB%1").arg(number));
    // Painting is finished before the image is read for encoding.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
}  // namespace

// Answers are copied first: QCoro 0.8 moves from a non-const lvalue named in co_return.

QCoro::Task<AuthCaptcha> RecordingAuthService::createAuthCaptcha(AuthCaptchaPurpose purpose)
{
    // Appended before the failure check, so a failed request counts too: after one failure the
    // next captcha is c-2 with the text AB2.
    captchaRequests.append(purpose);
    if (captchaFails) {
        // Thrown inside the coroutine, so the error reaches whoever awaits the task.
        throw StateError(QStringLiteral("captcha unavailable"));
    }
    co_return AuthCaptcha{QStringLiteral("c-%1").arg(captchaRequests.size()), captchaPng(int(captchaRequests.size()))};
}

QCoro::Task<RegisterResult> RecordingAuthService::registerAccount(QString answer, QString challengeId,
    QString displayName, QString email, brivanta::common::Language, QString passwordHash, QString referralCode)
{
    registrations.append({answer, challengeId, displayName, email, passwordHash, referralCode});
    RegisterResult copy = registerResult;
    co_return copy;
}

QCoro::Task<VerificationMailResult> RecordingAuthService::resendEmailVerification(QString email,
                                                                                  brivanta::common::Language)
{
    resentTo.append(email);
    VerificationMailResult copy = resendResult;
    co_return copy;
}

QCoro::Task<PasswordResetResult> RecordingAuthService::requestPasswordReset(QString email, brivanta::common::Language)
{
    resetRequests.append(email);
    PasswordResetResult copy = resetRequestResult;
    co_return copy;
}

QCoro::Task<PasswordResetResult> RecordingAuthService::completePasswordReset(QString email, QString newPasswordHash,
                                                                             QString resetCode)
{
    completions.append({email, newPasswordHash, resetCode});
    PasswordResetResult copy = completeResult;
    co_return copy;
}

}  // namespace tolvane::test
