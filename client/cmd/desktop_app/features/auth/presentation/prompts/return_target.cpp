#include "features/auth/presentation/prompts/return_target.h"

#include "core/router/route_permission_guard.h"

#include <QUrl>

namespace tolvane {

QString normalizedReturnTo(const QString& returnTo)
{
    const QString home = QStringLiteral("/");
    const QString trimmed = returnTo.trimmed();
    // "//host/…" would leave the app as a scheme-relative address.
    if (trimmed.isEmpty() || !trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QStringLiteral("//"))) {
        return home;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        return home;
    }
    // Returning to the prompt itself would loop.
    if (url.path() == AppRoutePermissionGuard::kAuthRequiredPath) {
        return home;
    }
    return trimmed;
}

}  // namespace tolvane
