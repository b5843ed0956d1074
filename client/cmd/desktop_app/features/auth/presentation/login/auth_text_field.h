#pragma once

// The text fields of the sign-in views: the themed field, and the password variant that keeps
// its text out of every helper (no suggestions, learning or autofill). The themed field draws its
// label where a leading icon would sit, so these fields carry none.
//
//   auto* email = authTextField(tr("auth.email", "邮箱"), "auth_login_email");
//   auto* password = authPasswordField(tr("auth.password", "密码"), "auth_login_password", true);

#include <QString>

namespace tolvane {

class ThemedTextField;

ThemedTextField* authTextField(const QString& label, const QString& key);
// With `visibilityToggle`, an eye button at the end shows or hides this one field.
ThemedTextField* authPasswordField(const QString& label, const QString& key, bool visibilityToggle);

}  // namespace tolvane
