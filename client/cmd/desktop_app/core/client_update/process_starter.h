#pragma once

// How the client starts the updater: a replaceable function (tests count or refuse starts), and
// the one spawn request every updater run uses (its own folder as working directory, the
// client's environment).

#include "core/process/child_process.h"

#include <functional>
#include <memory>

namespace tolvane {

using ProcessStarter = std::function<std::unique_ptr<ChildProcess>(const SpawnRequest&)>;

// ChildProcess::start.
ProcessStarter defaultProcessStarter();
SpawnRequest updaterSpawnRequest(const QString& executable, const QStringList& arguments);

}  // namespace tolvane
