/*
 * Keeps the app's resolved folders in one process-wide optional and derives file paths from them.
 * initialize() or setPaths() fills it; the folder getters copy a single field out or give nullopt,
 * and the node agent and machine id paths build on them, so nullopt carries through to the
 * readers. Both readers share readTextFileIfExists() and answer a missing or unusable file with
 * nullopt.
 */
#include "core/file/paths/app_dir.h"

#include "core/file/paths/native_paths.h"
#include "core/log/tagged_logger.h"
#include "core/process/bounded_process.h"
#include "core/utils/posix_path.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("AppDir"));
    return instance;
}

std::optional<PlatformPaths>& storedPaths()
{
    // A function-local static is built at first use, so it does not depend on the order in which
    // other globals are set up.
    static std::optional<PlatformPaths> paths;
    return paths;
}

// Takes a pointer to member so that the test for unset folders stands in one place:
// field(&PlatformPaths::dataDir) is nullopt or a copy of dataDir.
template <typename Field>
std::optional<QString> field(Field member)
{
    if (!storedPaths()) {
        return std::nullopt;
    }
    return (*storedPaths()).*member;
}

}  // namespace

QCoro::Task<PlatformPaths> AppDir::initialize(const MethodChannel& pathsChannel)
{
    // The folders are stored only after resolving succeeds: when it throws, the earlier value
    // stays. The channel is held by reference across the wait, so it must outlive the task.
    const PlatformPaths resolved = co_await NativePaths::resolve(pathsChannel);
    setPaths(resolved);
    co_return resolved;
}

void AppDir::setPaths(const PlatformPaths& paths)
{
    storedPaths() = paths;
}

void AppDir::resetForTesting()
{
    storedPaths().reset();
}

std::optional<PlatformPaths> AppDir::paths()
{
    return storedPaths();
}

std::optional<QString> AppDir::configDir()
{
    return field(&PlatformPaths::configDir);
}

std::optional<QString> AppDir::dataDir()
{
    return field(&PlatformPaths::dataDir);
}

std::optional<QString> AppDir::stateDir()
{
    return field(&PlatformPaths::stateDir);
}

std::optional<QString> AppDir::runtimeDir()
{
    return field(&PlatformPaths::runtimeDir);
}

std::optional<QString> AppDir::nodeAgentDir()
{
    const auto config = configDir();
    return config ? std::optional(joinPosix(*config, {QStringLiteral("node_agent")})) : std::nullopt;
}

std::optional<QString> AppDir::nodeAgentPortFilePath()
{
    const auto runtime = runtimeDir();
    if (!runtime || runtime->isEmpty()) {
        return std::nullopt;
    }
    return joinPosix(*runtime, {QStringLiteral("node_agent"), QStringLiteral("port")});
}

std::optional<QString> AppDir::machineIdFilePath()
{
    const auto data = dataDir();
    return data ? std::optional(joinPosix(*data, {QStringLiteral("machine_id")})) : std::nullopt;
}

std::optional<QString> AppDir::readTextFileIfExists(const QString& path, bool log, const QString& label)
{
    // Tested first so that a file not there yet is no failure and logs nothing.
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    QFile file(path);
    std::optional<QString> text;
    if (file.open(QIODevice::ReadOnly)) {
        text = decodeStrictUtf8(file.readAll());
    }
    // readAll() gives back what it got before a read error, so the file's error is checked even
    // when the text decoded.
    if (!text || file.error() != QFileDevice::NoError) {
        if (log) {
            // The file error's own text may carry the path: only its kind is logged.
            const QString kind = file.error() == QFileDevice::NoError
                                     ? QStringLiteral("MalformedUtf8")
                                     : QStringLiteral("QFileDevice.FileError.%1").arg(int(file.error()));
            logger().w(QStringLiteral("[AppDir] ") + label + QStringLiteral(" failed"), {.error = LogError::named(kind)});
        }
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Holds no co_await, so the file is read on the calling thread.
QCoro::Task<std::optional<int>> AppDir::readNodeAgentPort(bool log)
{
    const auto path = nodeAgentPortFilePath();
    if (!path) {
        co_return std::nullopt;
    }
    const auto text = readTextFileIfExists(*path, log, QStringLiteral("readNodeAgentPort"));
    if (!text) {
        co_return std::nullopt;
    }
    bool ok = false;
    // toInt() fails on stray characters and on overflow, while "70000" parses but is out of range;
    // neither case is logged.
    const int port = text->toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535) {
        co_return std::nullopt;
    }
    co_return port;
}

QCoro::Task<std::optional<QString>> AppDir::readMachineId()
{
    const auto path = machineIdFilePath();
    if (!path) {
        co_return std::nullopt;
    }
    co_return readTextFileIfExists(*path, false, QStringLiteral("readMachineId"));
}

}  // namespace tolvane
