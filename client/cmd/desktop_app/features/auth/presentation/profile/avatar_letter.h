#pragma once

// The letter on the profile avatar: the first user-perceived character of the shown name, in
// upper case, so that an emoji or a letter with combining marks stays whole.
//
//   avatarLetter(QStringLiteral("ada"));        // "A"
//   avatarLetter(QStringLiteral("👩‍💻 Ada"));     // "👩‍💻"

#include <QString>

namespace tolvane {

struct AuthStatus;

QString avatarLetter(const QString& shownName);
// The display name, else the e-mail address, else "Guest".
QString shownNameOf(const AuthStatus& status);

}  // namespace tolvane
