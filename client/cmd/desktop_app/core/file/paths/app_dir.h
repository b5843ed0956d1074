#pragma once

// The process-wide access point to the app's folders. Start-up calls initialize() once, before
// logging is set up; before that every getter answers nullopt and the readers touch no file.

#include "core/file/paths/platform_paths.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class MethodChannel;

class AppDir {
public:
    static QCoro::Task<PlatformPaths> initialize(const MethodChannel& pathsChannel);
    // Start-up and tests that already hold the folders.
    static void setPaths(const PlatformPaths& paths);
    static void resetForTesting();

    static std::optional<PlatformPaths> paths();
    static std::optional<QString> configDir();
    static std::optional<QString> dataDir();
    static std::optional<QString> stateDir();
    static std::optional<QString> runtimeDir();
    static std::optional<QString> nodeAgentDir();
    // nullopt also while the runtime folder is the empty text.
    static std::optional<QString> nodeAgentPortFilePath();
    static std::optional<QString> machineIdFilePath();

    // The port in the node agent's port file, when the file holds one in 1..65535.
    static QCoro::Task<std::optional<int>> readNodeAgentPort(bool log = false);
    // The trimmed machine id; never logs.
    static QCoro::Task<std::optional<QString>> readMachineId();

    // Whole-file UTF-8 read, trimmed; nullopt for a missing, empty, unreadable or non-UTF-8 file.
    static std::optional<QString> readTextFileIfExists(const QString& path, bool log, const QString& label);
};

}  // namespace tolvane
