/*
 * Checks the sign-in, registration and password reset forms and turns a password into its digest.
 * Each check returns the first failure it meets, or nothing when the input may be sent, so the
 * order of the tests decides which message the user sees. The failures carry a translation key
 * with a fallback text; the caller does the translating.
 */
#include "features/auth/presentation/login/login_input_rules.h"

#include "core/utils/secret_wipe.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <string>

namespace tolvane {

namespace {

InputFailure emailRequired() { return {QStringLiteral("auth.email_required"), QStringLiteral("请填写邮箱")}; }
InputFailure emailInvalid() { return {QStringLiteral("auth.email_invalid"), QStringLiteral("请输入有效的邮箱地址")}; }
InputFailure passwordRequired() { return {QStringLiteral("auth.password_required"), QStringLiteral("请填写密码")}; }
InputFailure passwordTooShort()
{
    return {QStringLiteral("auth.password_min_length"), QStringLiteral("密码长度不能少于 8 位")};
}
InputFailure passwordMismatch()
{
    return {QStringLiteral("auth.password_mismatch"), QStringLiteral("两次密码输入不一致")};
}
InputFailure captchaRequired() { return {QStringLiteral("auth.captcha_required"), QStringLiteral("请输入验证码")}; }

std::optional<InputFailure> addressFailure(const QString& email)
{
    if (email.isEmpty()) {
        return emailRequired();
    }
    if (!isValidEmail(email)) {
        return emailInvalid();
    }
    return std::nullopt;
}

}  // namespace

bool isValidEmail(const QString& text)
{
    // Unicode-aware: an ideographic or no-break space inside an address makes it no address.
    static const QRegularExpression pattern(QStringLiteral("\\A[^\\s@]+@[^\\s@]+\\.[^\\s@]+\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text.trimmed()).hasMatch();
}

QString passwordDigest(const QString& password)
{
    std::string bytes = password.toStdString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    wipeSecret(bytes);
    const QByteArray raw = hash.result();
    // The 32 raw bytes become 64 hex characters.
    QString digest = QString::fromLatin1(raw.toHex());
    std::string rawCopy = raw.toStdString();
    wipeSecret(rawCopy);
    return digest;
}

std::optional<InputFailure> signInInputFailure(const SignInInput& input)
{
    if (auto failure = addressFailure(input.email)) {
        return failure;
    }
    if (input.password.isEmpty()) {
        return passwordRequired();
    }
    // An answer typed without a loaded captcha counts as missing, since there is no challenge to
    // send it with.
    if (!input.hasCaptcha || input.captchaAnswer.trimmed().isEmpty()) {
        return captchaRequired();
    }
    return std::nullopt;
}

std::optional<InputFailure> registrationInputFailure(const RegistrationInput& input)
{
    if (auto failure = addressFailure(input.email)) {
        return failure;
    }
    // Tested before the length so that an empty field reads as missing rather than too short.
    if (input.password.isEmpty()) {
        return passwordRequired();
    }
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two.
    if (input.password.size() < kMinPasswordLength) {
        return passwordTooShort();
    }
    // Reached only with a long enough password: "abc" against "abd" reports the length, not the
    // mismatch.
    if (input.password != input.confirmation) {
        return passwordMismatch();
    }
    if (!input.hasCaptcha || input.captchaAnswer.trimmed().isEmpty()) {
        return captchaRequired();
    }
    return std::nullopt;
}

std::optional<InputFailure> passwordResetInputFailure(const PasswordResetInput& input)
{
    if (input.resetCode.trimmed().isEmpty()) {
        return InputFailure{QStringLiteral("auth.password_reset_code_required"), QStringLiteral("请输入邮件中的重置代码")};
    }
    // There is no separate test for an empty password here; its size of 0 falls under the same
    // message.
    if (input.newPassword.size() < kMinPasswordLength) {
        return passwordTooShort();
    }
    if (input.newPassword != input.confirmation) {
        return passwordMismatch();
    }
    return std::nullopt;
}

}  // namespace tolvane
