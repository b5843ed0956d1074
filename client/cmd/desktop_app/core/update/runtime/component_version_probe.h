#pragma once

// Asks an installed or shipped component for its version. Never fails for a component that is
// missing, hangs or exits non-zero: there is then no version.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

// "<path> -version", then nodeAgentVersionFromOutput.
QCoro::Task<std::optional<QString>> readNodeAgentVersion(QString executable);
// "<path> version", then updaterVersionFromOutput.
QCoro::Task<std::optional<QString>> readUpdaterVersion(QString executable);

}  // namespace tolvane
