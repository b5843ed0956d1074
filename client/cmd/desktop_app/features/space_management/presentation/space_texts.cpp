/*
 * Turns a space role into a translated label and a caught failure into the message shown for it.
 */
#include "features/space_management/presentation/space_texts.h"

#include "core/services/public_error_message.h"

namespace tolvane {

namespace sm = brivanta::facade::space_management;

QString spaceRoleLabel(sm::SpaceRole role)
{
    // Stays in place for a role value outside the four cases below.
    const char* suffix = "unknown";
    switch (role) {
    case sm::SPACE_ROLE_OWNER: suffix = "owner"; break;
    case sm::SPACE_ROLE_ADMIN: suffix = "admin"; break;
    case sm::SPACE_ROLE_MEMBER: suffix = "member"; break;
    case sm::SPACE_ROLE_VIEWER: suffix = "viewer"; break;
    default: break;
    }
    return tr(QStringLiteral("space_management.role.") + QLatin1String(suffix));
}

QString cleanSpaceError(const std::exception_ptr& failure)
{
    QString message = publicErrorMessage(failure);
    const qsizetype at = message.indexOf(QLatin1String("Exception: "));
    if (at >= 0) {
        // 11 is the length of "Exception: " with its space, so "Exception: no access" becomes "no
        // access". Text before the match stays.
        message.remove(at, 11);
    }
    return message;
}

}  // namespace tolvane
