/*
 * Runs the fake agent as a child process and learns its port from a file under the given home.
 * start() clears old runtime files, launches the executable and pumps the Qt event loop until new
 * files appear. stop() asks the process to end, while kill() forces it and also serves restarts
 * and the destructor.
 */
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_LINUX)
#include <csignal>

#include <sys/prctl.h>
#endif

namespace tolvane::test {

namespace {

int readPort(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Text that is not a number converts to 0, the same result as a missing file, so 0 means not
    // ready yet.
    return file.readAll().trimmed().toInt();
}

} // namespace

FakeNodeAgentProcess::FakeNodeAgentProcess(QString home)
    : home_(std::move(home)), environment_(QProcessEnvironment::systemEnvironment())
{
    environment_.insert(QStringLiteral("BRIVANTA_HOME"), home_);
}

FakeNodeAgentProcess::~FakeNodeAgentProcess()
{
    kill();
}

QString FakeNodeAgentProcess::executablePath()
{
    return qEnvironmentVariable("TOLVANE_TEST_BIN_DIR") + QStringLiteral("/fake-node-agent");
}

void FakeNodeAgentProcess::setEnvironment(const QString& name, const QString& value)
{
    // Takes effect at the next start(), which copies this environment into the process.
    environment_.insert(name, value);
}

QString FakeNodeAgentProcess::portFilePath() const
{
    return home_ + QStringLiteral("/runtime/net.mirovex.tolvane.full/node_agent/port");
}

QString FakeNodeAgentProcess::machineIdPath() const
{
    return home_ + QStringLiteral("/data/machine_id");
}

bool FakeNodeAgentProcess::start()
{
    // The old process goes first, then its files. A leftover port file and record would satisfy
    // the wait below at once, with the port of an agent that is gone.
    kill();
    QFile::remove(portFilePath());
    QFile::remove(QFileInfo(portFilePath()).absolutePath() + QStringLiteral("/pid"));
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment_);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#if defined(Q_OS_LINUX)
    // A test that crashes (a walk that met a freed widget) leaves no agent serving behind it: the
    // agent is told to end as the test's process goes.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process_->start(executablePath(), {});
    if (!process_->waitForStarted(5000)) {
        return false;
    }
    // Both runtime files: the port names the listener, the record the process behind it.
    const QString recordPath = QFileInfo(portFilePath()).absolutePath() + QStringLiteral("/pid");
    // On a timeout start() returns false but the process keeps running until stop(), kill(),
    // another start() or destruction.
    const bool ready = pumpUntil([this, recordPath] { return readPort(portFilePath()) > 0 && QFile::exists(recordPath); },
        std::chrono::seconds(10));
    port_ = readPort(portFilePath());
    return ready;
}

void FakeNodeAgentProcess::kill()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    process_.reset();
}

void FakeNodeAgentProcess::stop()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        // A polite request, giving the agent up to five seconds to exit by itself; destroying the
        // QProcess then kills one that is still running.
        process_->terminate();
        process_->waitForFinished(5000);
    }
    process_.reset();
}

} // namespace tolvane::test
