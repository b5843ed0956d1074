// The supervisor's preparation of the shipped components before each start: the updater is
// refreshed by a copy, the node agent's file set by NodeRuntimeClosure, and the updater then
// reconciles its state with what is installed. Copies, hashes and folder walks run on a worker.

#include "core/update/process/node_agent_supervisor.h"

#include "core/async/delay.h"
#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/log/tagged_logger.h"
#include "core/update/component_versions.h"
#include "core/update/process/management_command.h"
#include "core/update/runtime/component_version_probe.h"
#include "core/update/runtime/macos_node_files.h"
#include "core/update/runtime/node_runtime_closure.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace tolvane {

namespace {

constexpr int kUpdaterCopyAttempts = 20;
constexpr qint64 kUpdaterCopyRetryMs = 100;

QCoro::Task<void> discardValue(QCoro::Task<std::optional<qint64>> task)
{
    co_await std::move(task);
}

QString missingComponent(const QString& path)
{
    return QStringLiteral("整包缺少组件: ") + path;
}

// Runs on a worker.
void installExecutableCopy(const QString& target, const QString& source)
{
    if (!QFile::exists(source)) {
        throw StateError(missingComponent(source));
    }
    const QString folder = dirnamePosix(target);
    if (!QDir().mkpath(folder)) {
        throw FileSystemError(QStringLiteral("无法创建目录"), folder);
    }
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) {
        throw FileSystemError(QStringLiteral("无法复制组件"), temporary);
    }
    if (::chmod(QFile::encodeName(temporary).constData(), 0755) != 0) {
        throw StateError(QStringLiteral("设置组件执行权限失败"));
    }
    // One rename over the target: the installed updater is never missing, even for a moment.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        throw FileSystemError(QStringLiteral("无法替换组件"), target, errno);
    }
}

}  // namespace

QCoro::Task<void> NodeAgentSupervisor::prepareRuntimeComponents()
{
    co_await refreshBundledUpdater();
    co_await refreshBundledNodeAgent();
    const std::optional<QString> version = co_await readNodeAgentVersion(m_paths.nodeAgentPath());
    if (!version) {
        throw StateError(QStringLiteral("无法核对已安装 Node Agent 版本"));
    }
    co_await reconcileInstalledState(QLatin1String(ComponentPaths::kNodeAgent), m_paths.nodeAgentInstallTarget(),
                                     *version);
    std::optional<QString> uiTarget;
    try {
        uiTarget = m_paths.uiInstallTarget();
    } catch (const StateError& error) {
        // A Linux build not started from its AppImage has no installation of its own to update;
        // that must not keep the node agent from starting.
        TaggedLogger(QStringLiteral("NodeAgentSupervisor")).w(QStringLiteral("跳过客户端更新状态初始化"), {.error = error});
    }
    if (uiTarget) {
        co_await reconcileInstalledState(QLatin1String(ComponentPaths::kUi), *uiTarget, QLatin1String(kUiVersion));
    }
}

QCoro::Task<void> NodeAgentSupervisor::refreshBundledUpdater()
{
    const QString shipped = m_paths.bundledUpdaterPath();
    if (!QFile::exists(shipped)) {
        throw StateError(missingComponent(shipped));
    }
    const QString installed = m_paths.updaterPath();
    if (QFile::exists(installed)) {
        const std::optional<QString> shippedVersion = co_await readUpdaterVersion(shipped);
        const std::optional<QString> installedVersion = co_await readUpdaterVersion(installed);
        if (shippedVersion && installedVersion) {
            const std::optional<int> order = compareSemanticVersions(*shippedVersion, *installedVersion);
            if (order && *order <= 0) {
                co_return;
            }
        }
    }
    QString lastError;
    for (int attempt = 1; attempt <= kUpdaterCopyAttempts; ++attempt) {
        try {
            co_await copyBundledExecutable(installed, shipped);
            co_return;
        } catch (const FileSystemError& error) {
            lastError = error.message();
        }
        if (attempt < kUpdaterCopyAttempts) {
            co_await delay(kUpdaterCopyRetryMs);
        }
    }
    throw StateError(QStringLiteral("刷新 updater 失败: ") + lastError);
}

QCoro::Task<void> NodeAgentSupervisor::copyBundledExecutable(QString target, QString source)
{
    QCoro::Task<void> copying = runOnWorker([target, source] { installExecutableCopy(target, source); });
    co_await std::move(copying);
}

QCoro::Task<void> NodeAgentSupervisor::refreshBundledNodeAgent()
{
    const QString source = dirnamePosix(m_paths.bundledNodeAgentPath());
    QCoro::Task<QStringList> listing = runOnWorker([source] { return macosNodeFiles(source); });
    QStringList files = co_await std::move(listing);
    NodeRuntimeClosure closure({
        .files = std::move(files),
        .checkPermissions = true,
        .readVersion = readNodeAgentVersion,
        .beforeReplace = [this] { return discardValue(stop()); },
    });
    QCoro::Task<void> refreshing = closure.refresh(source, m_paths.nodeAgentInstallTarget());
    co_await std::move(refreshing);
}

QCoro::Task<void> NodeAgentSupervisor::reconcileInstalledState(QString component, QString target, QString version)
{
    const QStringList arguments = commandWords({"init", "--reconcile", "--install-root"})
                                  << m_paths.updateRoot(component) << QStringLiteral("--target-path") << target
                                  << QStringLiteral("--release-id") << QStringLiteral("installed-") + version
                                  << QStringLiteral("--product-version") << version
                                  << commandWords({"--activation-mode", "replace_target", "--rollback-policy", "allowed"});
    BoundedProcessOptions options;
    options.timeout = kManagementCommandTimeout;
    const ProcessResult result = co_await runBoundedProcess(m_paths.updaterPath(), arguments, options);
    if (result.exitCode != 0) {
        throw StateError(QStringLiteral("初始化 ") + component + QStringLiteral(" 更新状态失败"));
    }
}

}  // namespace tolvane
