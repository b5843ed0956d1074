#pragma once

// The checks of the LAN password dialog, in order, on the trimmed texts: empty, shorter than 8
// UTF-16 units, different from the confirmation. Answers the first failing message, none when the
// password can be used.
//
//   if (std::optional<QString> error = lanPasswordError(password, confirmation)) showError(*error);

#include <QString>

#include <optional>

namespace tolvane {

inline constexpr int kLanPasswordMinLength = 8;

std::optional<QString> lanPasswordError(const QString& password, const QString& confirmation);

} // namespace tolvane
