/*
 * Supplies the standard way to start a child process and the request that describes an updater
 * run.
 */
#include "core/client_update/process_starter.h"

#include <QFileInfo>

namespace tolvane {

ProcessStarter defaultProcessStarter()
{
    return [](const SpawnRequest& request) { return ChildProcess::start(request); };
}

SpawnRequest updaterSpawnRequest(const QString& executable, const QStringList& arguments)
{
    // absolutePath() yields the folder that contains the executable, without the file name.
    return SpawnRequest{executable, arguments, QFileInfo(executable).absolutePath(), std::nullopt};
}

}  // namespace tolvane
