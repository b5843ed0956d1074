/*
 * Wraps the report reader and the desktop's URL opener as coroutine callables, so that callers can
 * await them and providers can supply others in their place.
 */
#include "core/startup/recovery/runtime_diagnostics_providers.h"

#include "core/file/paths/app_dir.h"
#include "core/startup/recovery/runtime_diagnostics.h"

#include <QDesktopServices>
#include <QUrl>

namespace tolvane {

RuntimeDiagnosticReader productionRuntimeDiagnosticReader()
{
    return [](int startAttempts) -> QCoro::Task<QString> {
        co_return readRuntimeDiagnostics(AppDir::stateDir(), startAttempts);
    };
}

RuntimeMailLauncher productionRuntimeMailLauncher()
{
    return [](QString address) -> QCoro::Task<bool> {
        // Strict parsing makes a malformed address invalid instead of letting QUrl repair it.
        const QUrl url(address, QUrl::StrictMode);
        // Only the prepared mail may leave through here.
        if (!url.isValid() || url.scheme() != QLatin1String("mailto")) {
            co_return false;
        }
        co_return QDesktopServices::openUrl(url);
    };
}

}  // namespace tolvane
