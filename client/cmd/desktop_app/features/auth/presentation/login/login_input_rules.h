#pragma once

// What the sign-in forms check before anything is sent, in the order the user meets the
// failures, and the one form in which a password leaves the page.
//
//   if (auto failure = registrationInputFailure(input)) showError(tr(failure->key, failure->fallback));
//   QString digest = passwordDigest(password);   // 64 lower-case hex digits

#include <QString>

#include <optional>

namespace tolvane {

struct InputFailure {
    QString key;
    QString fallback;
    bool operator==(const InputFailure&) const = default;
};

// The e-mail is trimmed by the caller; passwords are as typed.
struct SignInInput {
    QString email;
    QString password;
    bool hasCaptcha = false;
    QString captchaAnswer;
};

struct RegistrationInput {
    QString email;
    QString password;
    QString confirmation;
    bool hasCaptcha = false;
    QString captchaAnswer;
};

struct PasswordResetInput {
    QString resetCode;
    QString newPassword;
    QString confirmation;
};

inline constexpr int kMinPasswordLength = 8;

// The trimmed text is one address: no white space or "@" around one "@", and a dot after it.
bool isValidEmail(const QString& text);
// SHA-256 over the UTF-8 bytes of the password exactly as typed, in lower-case hex. The
// intermediate bytes are wiped; the caller wipes the password and the digest after use.
QString passwordDigest(const QString& password);

// Sign-in has no length check: older accounts may have shorter passwords.
std::optional<InputFailure> signInInputFailure(const SignInInput& input);
std::optional<InputFailure> registrationInputFailure(const RegistrationInput& input);
std::optional<InputFailure> passwordResetInputFailure(const PasswordResetInput& input);

}  // namespace tolvane
