#pragma once

// What the profile page's dialogs check before anything is sent; each gives the first failure's
// text, or none when the form may be submitted.
//
//   if (auto error = accountDeletionError(password, confirmation)) feedback.error(*error);

#include <QString>

#include <optional>

namespace tolvane {

inline constexpr char kDeleteAccountConfirmation[] = "DELETE MY ACCOUNT";
inline constexpr int kIdCardLength = 18;
inline constexpr int kPasswordMinLength = 8;

// 17 digits, then a digit or X in either case; neither the check digit nor the birth date is verified.
bool isValidIdCard(const QString& number);
std::optional<QString> realNameFormError(const QString& name, const QString& idCardNumber);
// Passwords are checked as typed, never trimmed.
std::optional<QString> passwordChangeError(const QString& current, const QString& next, const QString& confirmation);
std::optional<QString> accountDeletionError(const QString& password, const QString& confirmation);

}  // namespace tolvane
