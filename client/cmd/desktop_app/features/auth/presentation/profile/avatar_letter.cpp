#include "features/auth/presentation/profile/avatar_letter.h"

#include "core/i18n/tr.h"
#include "core/router/auth_status.h"

#include <QTextBoundaryFinder>

namespace tolvane {

QString avatarLetter(const QString& shownName)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shownName);
    const qsizetype end = finder.toNextBoundary();
    if (end <= 0) {
        return {};
    }
    return shownName.left(end).toUpper();
}

QString shownNameOf(const AuthStatus& status)
{
    if (!status.displayName.isEmpty()) {
        return status.displayName;
    }
    if (!status.email.isEmpty()) {
        return status.email;
    }
    return tr(QStringLiteral("auth.profile.guest"), QStringLiteral("访客"));
}

}  // namespace tolvane
