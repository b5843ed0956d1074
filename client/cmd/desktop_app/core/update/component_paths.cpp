#include "core/update/component_paths.h"

#include "core/file/paths/app_dir.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>

namespace tolvane {

namespace {

QString unsupportedPlatform(const QString& system)
{
    return QStringLiteral("不支持的平台: ") + system;
}

bool isApple(const QString& system)
{
    return system == QLatin1String("macos") || system == QLatin1String("darwin");
}

}  // namespace

ComponentPaths::ComponentPaths(Inputs inputs) : m_inputs(std::move(inputs))
{
    if (m_inputs.runtimeDirectory && m_inputs.runtimeDirectory->isEmpty()) {
        m_inputs.runtimeDirectory.reset();
    }
}

ComponentPaths ComponentPaths::current()
{
    QHash<QString, QString> environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys()) {
        environment.insert(name, system.value(name));
    }
    Inputs inputs{QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath(), environment,
                  QStringLiteral("linux"), AppDir::dataDir(), AppDir::runtimeDir()};
    return ComponentPaths(std::move(inputs));
}

QString ComponentPaths::componentRoot() const
{
    if (!m_inputs.dataDirectory || m_inputs.dataDirectory->isEmpty()) {
        throw StateError(QStringLiteral("无法确定客户端数据目录"));
    }
    return joinPosix(*m_inputs.dataDirectory, {QStringLiteral("components")});
}

QString ComponentPaths::runtimeRoot() const
{
    if (!m_inputs.runtimeDirectory) {
        throw StateError(QStringLiteral("无法确定安全的运行时目录"));
    }
    return *m_inputs.runtimeDirectory;
}

QString ComponentPaths::nodeAgentInstallTarget() const
{
    return joinPosix(componentRoot(), {QStringLiteral("node_agent"), QStringLiteral("runtime")});
}

QString ComponentPaths::nodeAgentPath() const
{
    return joinPosix(nodeAgentInstallTarget(), {QStringLiteral("node_agent")});
}

QString ComponentPaths::backgroundServiceDisabledMarker() const
{
    return joinPosix(componentRoot(), {QStringLiteral("node_agent"), QStringLiteral("background-service.disabled")});
}

QString ComponentPaths::updaterPath() const
{
    return joinPosix(componentRoot(), {QStringLiteral("updater"), QStringLiteral("updater")});
}

QString ComponentPaths::updateRoot(const QString& component) const
{
    return joinPosix(componentRoot(), {QStringLiteral("update"), component});
}

QString ComponentPaths::nodeAgentProcessFile() const
{
    return joinPosix(runtimeRoot(), {QStringLiteral("node_agent"), QStringLiteral("pid")});
}

QString ComponentPaths::nodeAgentPortFile() const
{
    return joinPosix(runtimeRoot(), {QStringLiteral("node_agent"), QStringLiteral("port")});
}

QString ComponentPaths::bundledDirectory() const
{
    const QString& system = m_inputs.operatingSystem;
    const QString& executable = m_inputs.resolvedExecutable;
    if (isApple(system)) {
        return joinPosix(dirnamePosix(dirnamePosix(executable)), {QStringLiteral("Resources"), QStringLiteral("bundled")});
    }
    if (system == QLatin1String("windows")) {
        return joinPosix(dirnamePosix(executable), {QStringLiteral("resources"), QStringLiteral("bundled")});
    }
    if (system == QLatin1String("linux")) {
        const QString appDir = m_inputs.environment.value(QStringLiteral("APPDIR"));
        if (!appDir.isEmpty()) {
            return joinPosix(appDir, {QStringLiteral("usr"), QStringLiteral("lib"), QStringLiteral("tolvane"),
                                      QStringLiteral("bundled")});
        }
        return joinPosix(dirnamePosix(executable), {QStringLiteral("bundled")});
    }
    throw UnsupportedOperationError(unsupportedPlatform(system));
}

QString ComponentPaths::bundledNodeAgentPath() const
{
    return joinPosix(bundledDirectory(), {QStringLiteral("node_agent")});
}

QString ComponentPaths::bundledUpdaterPath() const
{
    return joinPosix(bundledDirectory(), {QStringLiteral("updater")});
}

QString ComponentPaths::uiInstallTarget() const
{
    const QString& system = m_inputs.operatingSystem;
    const QString& executable = m_inputs.resolvedExecutable;
    if (isApple(system)) {
        return dirnamePosix(dirnamePosix(dirnamePosix(executable)));
    }
    if (system == QLatin1String("windows")) {
        return dirnamePosix(executable);
    }
    if (system == QLatin1String("linux")) {
        const QString appImage = m_inputs.environment.value(QStringLiteral("APPIMAGE"));
        if (appImage.isEmpty()) {
            throw StateError(QStringLiteral("当前 Linux 进程不是由 AppImage 启动"));
        }
        return normalisePosix(appImage);
    }
    throw UnsupportedOperationError(unsupportedPlatform(system));
}

}  // namespace tolvane
