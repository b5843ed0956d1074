#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

using RuntimeDiagnosticReader = std::function<QCoro::Task<QString>(int startAttempts)>;
using RuntimeMailLauncher = std::function<QCoro::Task<bool>(QString address)>;

// Production: readRuntimeDiagnostics over the resolved state folder (none when the platform paths
// were never resolved).
RuntimeDiagnosticReader productionRuntimeDiagnosticReader();
// Production: hands a "mailto" address to the desktop's mail client; refuses any other scheme.
RuntimeMailLauncher productionRuntimeMailLauncher();

inline const Provider<RuntimeDiagnosticReader> runtimeDiagnosticReaderProvider{
    "runtimeDiagnosticReaderProvider", [](Ref&) { return productionRuntimeDiagnosticReader(); }};

inline const Provider<RuntimeMailLauncher> runtimeMailLauncherProvider{
    "runtimeMailLauncherProvider", [](Ref&) { return productionRuntimeMailLauncher(); }};

}  // namespace tolvane
