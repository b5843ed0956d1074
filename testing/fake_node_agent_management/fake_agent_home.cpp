/*
 * Turns one home folder into the paths of the fake's files, and reads and writes small files
 * whole. The path methods only join strings: they neither check nor create anything, and missing
 * folders appear with the first writeFakeFile.
 */
#include "testing/fake_node_agent_management/fake_agent_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tolvane::testing {

FakeAgentHome FakeAgentHome::fromEnvironment()
{
    // A value of nothing but spaces trims to empty, so isValid() treats it like an unset variable.
    return FakeAgentHome{QString::fromLocal8Bit(qgetenv("BRIVANTA_HOME")).trimmed()};
}

QString FakeAgentHome::runtimeNodeAgentDir() const
{
    return home + QStringLiteral("/runtime/net.mirovex.tolvane.full/node_agent");
}

QString FakeAgentHome::pidFile() const
{
    return runtimeNodeAgentDir() + QStringLiteral("/pid");
}

QString FakeAgentHome::portFile() const
{
    return runtimeNodeAgentDir() + QStringLiteral("/port");
}

QString FakeAgentHome::stateDir() const
{
    return home + QStringLiteral("/fake_node_agent");
}

QString FakeAgentHome::serviceInstalledFile() const
{
    return stateDir() + QStringLiteral("/service.installed");
}

QString FakeAgentHome::servicePidFile() const
{
    return stateDir() + QStringLiteral("/service.pid");
}

QString FakeAgentHome::faultFile(const QString& command) const
{
    // The command is the file name itself: "service-status" gives
    // <home>/fake_node_agent/faults/service-status.
    return stateDir() + QStringLiteral("/faults/") + command;
}

QString FakeAgentHome::hangingMarker() const
{
    return stateDir() + QStringLiteral("/hanging");
}

QString FakeAgentHome::grandchildPidFile() const
{
    return stateDir() + QStringLiteral("/grandchild.pid");
}

QString readFakeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file reads the same as an empty one.
        return {};
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

void writeFakeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Beside the target, so the rename stays within one filesystem and swaps the file in a single
    // step.
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(content);
        // Closing flushes Qt's buffer; renaming earlier could expose an incomplete file.
        file.close();
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
    }
}

}  // namespace tolvane::testing
